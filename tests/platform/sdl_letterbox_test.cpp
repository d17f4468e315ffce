/*
 * Checks fit_frame, which scales a game frame into the output at the largest aspect-keeping size
 * and centres it, or with whole set at the largest integer scale but never below 1, and
 * output_to_frame, which maps an output pixel back to a frame pixel.
 */
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

namespace zefr {
namespace {

// Example: 800x600 into 1920x1080 scales by min(2.4, 1.8) = 1.8 to 1440x1080, leaving (1920 -
// 1440) / 2 = 240 per side; with whole, 1.8 drops to 1.
TEST(SdlLetterbox, FitsAndCentres) {
  struct Case {
    int fw, fh, ow, oh;
    bool whole;
    ScreenRect expect;
  } cases[] = {
      {800, 600, 800, 600, false, {0, 0, 800, 600}},
      {800, 600, 1600, 1200, false, {0, 0, 1600, 1200}},
      {800, 600, 1920, 1080, false, {240, 0, 1440, 1080}},  // bars at the sides
      {1280, 720, 1280, 1024, false, {0, 152, 1280, 720}},  // bars above and below
      {800, 600, 1920, 1080, true, {560, 240, 800, 600}},   // scale 1: 1080 < 1200
      {640, 480, 1920, 1080, true, {320, 60, 1280, 960}},   // scale 2
      {800, 600, 400, 300, true, {-200, -150, 800, 600}},   // never below 1
      {800, 600, 0, 300, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fit_frame(c.fw, c.fh, c.ow, c.oh, c.whole), c.expect) << c.ow << "x" << c.oh;
}

TEST(SdlLetterbox, OutputPixelsMapBackToGamePixels) {
  const ScreenRect dest = fit_frame(800, 600, 1920, 1080, false);  // 240, 0, 1440 x 1080
  struct Case {
    double px, py;
    int fx, fy;
  } cases[] = {{240, 0, 0, 0},    {240 + 1439.9, 1079.9, 799, 599}, {960, 540, 400, 300},
               {239, 10, -1, 5},  {1680, 1080, 800, 600},           {241.7, 1.7, 0, 0},
               {241.9, 1.9, 1, 1}};
  for (const Case& c : cases) {
    int fx = 0, fy = 0;
    // Results floor and are not clamped: 239 gives (239 - 240) * 800 / 1440 ≈ -0.56, so -1, and
    // 241.9 gives ≈ 1.06, so 1.
    output_to_frame(dest, 800, 600, c.px, c.py, fx, fy);
    EXPECT_EQ(fx, c.fx) << c.px;
    EXPECT_EQ(fy, c.fy) << c.py;
  }
}

}  // namespace
}  // namespace zefr
