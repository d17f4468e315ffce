// Pacing mode, window scale and frame-skip arithmetic.
#include <gtest/gtest.h>

#include "core/frame_skip.h"
#include "state/timing.h"

namespace zefr {
namespace {

struct RefreshCase {
  int reported;
  int rate;  // after clamping
  int ms_per_refresh;
  int pacing_mode;
};

// Rates below 20, including 0, 1 and -5, become 20, and refresh_rate_raw keeps the reported value.
// ms_per_refresh is 1000 / rate rounded down, for example 1000 / 23 = 43 and 1000 / 144 = 6. The
// pacing mode falls by band: below 24 gives 5, 24 to 28 gives 4, 29 to 58 gives 3, 59 and 60 give
// 2, 61 to 119 give 1, and 120 or more gives 0.
TEST(PacingMode, ChosenFromTheRefreshRate) {
  const RefreshCase cases[] = {
      {0, 20, 50, 5},   {1, 20, 50, 5},   {23, 23, 43, 5},  {24, 24, 41, 4},
      {28, 28, 35, 4},  {29, 29, 34, 3},  {30, 30, 33, 3},  {58, 58, 17, 3},
      {59, 59, 16, 2},  {60, 60, 16, 2},  {61, 61, 16, 1},  {75, 75, 13, 1},
      {119, 119, 8, 1}, {120, 120, 8, 0}, {144, 144, 6, 0}, {-5, 20, 50, 5},
  };
  for (const RefreshCase& c : cases) {
    Timing t;
    set_refresh_rate(t, c.reported);
    EXPECT_EQ(t.refresh_rate_raw, c.reported) << c.reported << " Hz";
    EXPECT_EQ(t.refresh_rate, c.rate) << c.reported << " Hz";
    EXPECT_EQ(t.ms_per_refresh, c.ms_per_refresh) << c.reported << " Hz";
    EXPECT_EQ(t.pacing_mode, c.pacing_mode) << c.reported << " Hz";
  }
}

// Only resize mode 0 shrinks the window, scaling by work_height / (screen_height + 64). With a
// 720-pixel screen the window needs 784 pixels, so a 700-pixel work area gives 700 / 784. A work
// height of 0 keeps the scale at 1.
TEST(WindowScale, ShrinksOnlyFreelyResizableWindowsThatDoNotFit) {
  struct Case {
    int resize_mode, work_height, screen_height;
    double scale;
  };
  const Case cases[] = {
      {0, 700, 720, 700.0 / 784.0},  // too tall by 84 pixels
      {0, 783, 720, 783.0 / 784.0},
      {0, 784, 720, 1.0},  // fits exactly
      {0, 1040, 720, 1.0},
      {1, 700, 720, 1.0},  // fixed size
      {2, 700, 720, 1.0},  // enlarge only
      {0, 0, 720, 1.0},    // no work area known
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(fitted_window_scale(c.resize_mode, c.work_height, c.screen_height), c.scale)
        << "mode " << c.resize_mode << ", work area " << c.work_height;
  }
}

// The skip is elapsed / 16 rounded down, so 40 gives 2 and 175 gives 10. A value above ten resets
// to 0 rather than being capped at ten, so 176 gives 0 and so does a huge elapsed.
TEST(FrameSkip, AfterTheFrameStepCountsWholePeriodsUpToTen) {
  const std::pair<uint32_t, int> cases[] = {
      {0, 0}, {15, 0}, {16, 1}, {40, 2}, {175, 10}, {176, 0}, {200, 0}, {0xFFFFFFF0u, 0},
  };
  for (const auto& [elapsed, skip] : cases) EXPECT_EQ(skip_after_step(elapsed), skip) << elapsed;
}

// {2, 40} gives 2 + 40 / 16 = 4. {10, 176} gives 10 + 11 = 21, which passes the limit of 20, so
// the result is 0.
TEST(FrameSkip, AfterPresentingAddsTheOverrunUpToTwenty) {
  struct Case {
    int skip;
    uint32_t elapsed;
    int result;
  };
  const Case cases[] = {
      {0, 10, 0},    {0, 16, 0},  // 16 ms exactly is not an overrun
      {0, 17, 1},    {2, 40, 4},  // the step's periods count again with the present's
      {10, 175, 20}, {10, 176, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skip_after_present(c.skip, c.elapsed), c.result) << c.skip << " + " << c.elapsed;
  }
}

// The sleep is 16 - elapsed, never below 0.
TEST(FrameSkip, SleepPacedModesSleepOutTheRestOfTheFrame) {
  const std::pair<uint32_t, int> cases[] = {{0, 16}, {1, 15}, {4, 12}, {15, 1}, {16, 0}, {40, 0}};
  for (const auto& [elapsed, sleep] : cases) EXPECT_EQ(pacing_sleep_ms(elapsed), sleep) << elapsed;
}

// The skip is elapsed / 16 minus one, not below 0. So 40 gives 1, 351 gives 21 - 1 = 20, and 352
// gives 21, which passes the limit of 20 and becomes 0.
TEST(FrameSkip, AfterExtraStepsOnePeriodIsThePlannedStep) {
  const std::pair<uint32_t, int> cases[] = {
      {0, 0}, {16, 0}, {31, 0}, {32, 1}, {40, 1}, {351, 20}, {352, 0},
  };
  for (const auto& [elapsed, skip] : cases) {
    EXPECT_EQ(skip_after_extra_steps(elapsed), skip) << elapsed;
  }
}

// The skip is elapsed / 16, so 143 gives 8; 144 gives 9, which passes the limit of eight and
// becomes 0.
TEST(FrameSkip, AfterABlockingFrameCountsUpToEight) {
  const std::pair<uint32_t, int> cases[] = {
      {0, 0}, {15, 0}, {16, 1}, {40, 2}, {143, 8}, {144, 0}, {200, 0},
  };
  for (const auto& [elapsed, skip] : cases) {
    EXPECT_EQ(skip_after_blocking_frame(elapsed), skip) << elapsed;
  }
}

}  // namespace
}  // namespace zefr
