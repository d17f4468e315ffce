// Opening and closing the message window: steps of t / 60 frames, the level each frame, S14,
// the fade countdown the interpreter waits on, and the alphas the window group draws with.
#include <vector>

#include "text/window_fade.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

struct FadeCase {
  const char* what;
  bool close;
  int ms;
  bool skipping;
  std::vector<int32_t> levels;  // after each frame, until the fade ends
  int32_t shown_at_end;
};

class WindowFadeTest : public WindowTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(WindowFadeTest, TheLevelMovesOneStepPerFrame) {
  const FadeCase& c = GetParam();
  if (c.close) sv(e(), kWindowShown) = 1;  // shown by TW_SET, no fade: starts from full
  e().modes.skip_mode = c.skipping ? 1 : 0;
  c.close ? close_window(e(), c.ms) : open_window(e(), c.ms);
  std::vector<int32_t> levels;
  for (int frame = 0; frame < 40 && window_fade_running(e()); ++frame) {
    EXPECT_EQ(s(kWindowShown), 0) << "S14 stays clear while the fade runs";
    advance_window_fade(e());
    levels.push_back(e().window.fade.level);
  }
  EXPECT_EQ(levels, c.levels);
  EXPECT_EQ(s(kWindowShown), c.shown_at_end);
  EXPECT_EQ(e().modes.window_fade, 0);
}

INSTANTIATE_TEST_SUITE_P(Fades, WindowFadeTest,
                         ::testing::Values(
                             // 600 ms: 10 steps of 0xFFFF / 10; the last step lands on the target.
                             FadeCase{"open_600",
                                      false,
                                      600,
                                      false,
                                      {6553, 13106, 19659, 26212, 32765, 39318, 45871, 52424, 58977,
                                       0xFFFF},
                                      1},
                             FadeCase{"open_180", false, 180, false, {21845, 43690, 0xFFFF}, 1},
                             // Fewer than 2 steps, or skipping: at once, no frames.
                             FadeCase{"open_60", false, 60, false, {}, 1},
                             FadeCase{"open_119", false, 119, false, {}, 1},
                             FadeCase{"open_skipping", false, 600, true, {}, 1},
                             FadeCase{"close_240", true, 240, false, {49152, 32769, 16386, 0}, 0},
                             FadeCase{"close_0", true, 0, false, {}, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowTest, OpenDoesNothingWhenShownAndCloseNothingWhenHidden) {
  sv(e(), kWindowShown) = 1;
  open_window(e(), 600);
  EXPECT_FALSE(window_fade_running(e()));
  sv(e(), kWindowShown) = 0;
  close_window(e(), 600);
  EXPECT_FALSE(window_fade_running(e()));
  EXPECT_FALSE(window_drawn(e()));
}

TEST_F(WindowTest, ClosingHalfWayThroughAnOpeningFadeStartsFromWhereItIs) {
  open_window(e(), 600);
  for (int i = 0; i < 5; ++i) advance_window_fade(e());
  const int32_t half = e().window.fade.level;
  close_window(e(), 300);  // 5 steps down from the half-way level
  advance_window_fade(e());
  EXPECT_EQ(e().window.fade.level, half - half / 5);
}

TEST_F(WindowTest, AlphasFollowTheLevelOnlyWhileAFadeRuns) {
  EXPECT_EQ(window_alphas(e()).window, 200);
  EXPECT_EQ(window_alphas(e()).text, 255);
  open_window(e(), 600);
  advance_window_fade(e());  // level 6553
  EXPECT_EQ(window_alphas(e()).window, 6553 * 200 / 65536);
  EXPECT_EQ(window_alphas(e()).text, 6553 / 256);
  EXPECT_TRUE(window_drawn(e()));
}

}  // namespace
}  // namespace zefr::window_test
