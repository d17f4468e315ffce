// The click-wait mark: the strip frame shown on each frame for N frames and f frames per step,
// running round or back and forth, and when the mark shows at all.
#include <vector>

#include "text/click_wait_mark.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

// The strip is given as frame count, display frames per step and whether it runs back and forth,
// as in {3, 2, false} showing 0, 0, 1, 1, 2, 2.
struct MarkCase {
  const char* what;
  ClickMarkStrip strip;
  std::vector<int> frames;  // the strip frame shown on successive frames
};

class ClickMarkSequence : public ::testing::TestWithParam<MarkCase> {};

// Each pass records the frame for the current step before advancing, so the first entry is the
// default animation's own frame.
TEST_P(ClickMarkSequence, ShowsTheStripFramesInOrder) {
  const MarkCase& c = GetParam();
  ClickMarkAnimation a;
  std::vector<int> shown;
  for (size_t i = 0; i < c.frames.size(); ++i) {
    shown.push_back(click_mark_strip_frame(a.step, c.strip));
    a = advance_click_mark(a, c.strip);
  }
  EXPECT_EQ(shown, c.frames);
}

// Test names come from what, so each must be a valid name made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ClickMarkSequence,
    ::testing::Values(MarkCase{"round_4x1", {4, 1, false}, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
                      MarkCase{"round_3x2", {3, 2, false}, {0, 0, 1, 1, 2, 2, 0, 0}},
                      MarkCase{"ping_pong_4x1", {4, 1, true}, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
                      MarkCase{"ping_pong_3x2", {3, 2, true}, {0, 0, 1, 1, 2, 2, 1, 1, 0, 0}},
                      MarkCase{"ping_pong_2", {2, 1, true}, {0, 1, 0, 1}},
                      MarkCase{"one_frame", {1, 1, true}, {0, 0, 0}},
                      MarkCase{"one_frame_round", {1, 3, false}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

// With a page wait and the fixture's defaults the mark is wanted; each change below must alone
// turn it off.
TEST_F(WindowTest, TheMarkShowsOnlyAtACompletePageWaitWithoutSkipOrAuto) {
  Modes& m = e().modes;
  m.wait_kind = kWaitPage;
  EXPECT_TRUE(click_mark_wanted(e()));
  struct Change {
    const char* what;
    void (*apply)(Modes&);
  };
  const Change refusals[] = {
      {"typing", [](Modes& m) { m.text_typing = 1; }},
      {"skip", [](Modes& m) { m.skip_mode = 1; }},
      {"auto", [](Modes& m) { m.auto_mode = 3; }},
      {"click wait on the same page", [](Modes& m) { m.wait_kind = kWaitClick; }},
      {"choice scene", [](Modes& m) { m.scene = kSceneChoice; }},
      {"configuration open", [](Modes& m) { m.overlay = kOverlayConfig; }},
  };
  // Modes are restored after each change, so only one refusal applies at a time.
  for (const Change& c : refusals) {
    Modes saved = m;
    c.apply(m);
    EXPECT_FALSE(click_mark_wanted(e())) << c.what;
    m = saved;
  }
}

}  // namespace
}  // namespace zefr::window_test
