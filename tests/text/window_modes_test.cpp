// The skip and auto quick buttons: what a press does under each skip rule on read and unread
// text, the auto level by rule, and each mode ending the other.
#include "text/window_modes.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

// toggle_skip and toggle_auto are driven from preset mode state and checked for their return
// value, the new skip_mode, skip_chosen and auto_mode, and the kSkipActive variable that mirrors
// skip_mode. SkipCase describes one press: the skip rule, whether the current line counts as read,
// the skip state before and after, and whether the press started skipping. auto_level is checked
// against the speed variable for each style held in param[92].
struct SkipCase {
  const char* what;
  int rule;
  bool read;
  int skip_before, chosen_before;
  int skip_after, chosen_after;
  bool started;
};

class SkipToggle : public WindowTest, public ::testing::WithParamInterface<SkipCase> {};

// auto_mode starts at 4 and must read 0 after every press, so a skip press cancels auto even when
// skipping does not start.
TEST_P(SkipToggle, FollowsTheSkipRule) {
  const SkipCase& c = GetParam();
  e().vars.g[kSkipRule] = c.rule;
  sv(e(), kLineRead) = c.read ? 1 : 0;
  e().modes.skip_mode = c.skip_before;
  e().modes.skip_chosen = c.chosen_before;
  e().modes.auto_mode = 4;
  EXPECT_EQ(toggle_skip(e()), c.started);
  EXPECT_EQ(e().modes.skip_mode, c.skip_after);
  EXPECT_EQ(e().modes.skip_chosen, c.chosen_after);
  EXPECT_EQ(s(kSkipActive), c.skip_after);
  EXPECT_EQ(e().modes.auto_mode, 0);
}

// Rules 0 and 1 start skipping only on read text, while rule 2 also starts on unread text. Under
// rule 1, a press on unread text only flips skip_chosen and does not start skipping.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkipToggle,
    ::testing::Values(SkipCase{"rule0_read_on", 0, true, 0, 0, 1, 1, true},
                      SkipCase{"rule0_read_off", 0, true, 1, 1, 0, 0, false},
                      SkipCase{"rule0_unread_stays_off", 0, false, 0, 0, 0, 0, false},
                      SkipCase{"rule0_unread_turns_off", 0, false, 1, 1, 0, 0, false},
                      SkipCase{"rule1_read_on", 1, true, 0, 0, 1, 1, true},
                      SkipCase{"rule1_unread_requests", 1, false, 0, 0, 0, 1, false},
                      SkipCase{"rule1_unread_withdraws", 1, false, 0, 1, 0, 0, false},
                      SkipCase{"rule2_unread_on", 2, false, 0, 0, 1, 1, true},
                      SkipCase{"rule2_unread_off", 2, false, 1, 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Worked for speed 127: style 0 gives (255 - 127) / 16 + 1 = 9, style 4 gives 127 / 16 + 1 = 8,
// and style 8 gives the same 9 as style 0.
TEST_F(WindowTest, AutoLevelFollowsTheAutoSpeedByTheGamesRule) {
  struct Case {
    int style, speed, level;
  };
  const Case cases[] = {
      {0, 0, 16},  {0, 255, 1},  {0, 127, 9},  // (255 - speed) / 16 + 1
      {4, 0, 1},   {4, 255, 16}, {4, 127, 8},  // speed / 16 + 1
      {8, 127, 9},                             // the table rule: the inverted rule stands in
  };
  for (const Case& c : cases) {
    e().params.param[92] = c.style;
    e().vars.g[kAutoSpeed] = c.speed;
    EXPECT_EQ(auto_level(e()), c.level) << c.style << " " << c.speed;
  }
}

// The first press ends skip and turns auto on, but returns false while not at a click wait. The
// second press turns auto off. Once wait_kind is kWaitPage, a press returns true.
TEST_F(WindowTest, AutoTogglesEndsSkipAndStartsItsCountdownAtAClickWait) {
  e().vars.g[kAutoSpeed] = 255;
  e().modes.skip_mode = 1;
  sv(e(), kSkipActive) = 1;
  EXPECT_FALSE(toggle_auto(e())) << "not at a click wait";
  EXPECT_EQ(e().modes.auto_mode, 1);
  EXPECT_EQ(e().modes.skip_mode, 0);
  EXPECT_EQ(s(kSkipActive), 0);
  EXPECT_FALSE(toggle_auto(e()));
  EXPECT_EQ(e().modes.auto_mode, 0);
  e().modes.wait_kind = kWaitPage;
  EXPECT_TRUE(toggle_auto(e()));
  EXPECT_EQ(e().modes.auto_mode, 1);
}

}  // namespace
}  // namespace zefr::window_test
