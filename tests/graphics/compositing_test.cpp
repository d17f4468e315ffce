/*
 * Checks the picture compositing routines by exact pixel values: alpha blending that divides by
 * 256 and keeps the destination alpha, blending that keeps coverage, mask and grey blending, plain
 * and rectangle copies, duplication, fills and frames. The tests place pictures so they hang over
 * the destination's edges, and only the overlap is written. A default picture, or one whose pixel
 * count does not match its size, makes each routine do nothing, and the routines that return a
 * code give 1 for it and 0 otherwise. Last, each fast routine is run against the plain per-pixel
 * versions in compositing_reference on random pictures and positions.
 */
#include "graphics/compositing.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/compositing_reference.h"

namespace zefr {
namespace {

// A picture whose pixel (x, y) is {x, y, x + y, alpha}: every position tells where it came from.
Image coords(int w, int h, uint8_t alpha) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x + y), alpha};
  return img;
}

// Alpha 77 matches no source alpha used here, so any test can see that blending keeps the
// destination's own.
constexpr Pixel kGround{100, 150, 200, 77};

// 255 · 255 >> 8 = 254: the weights sum to 255 and the shift divides by 256, so opaque white over
// black ends one step short.
TEST(Blend, DividesBy256SoOpaqueWhiteLandsAs254) {
  Image dst(1, 1, Pixel{0, 0, 0, 77});
  blend_picture(dst, 0, 0, Image(1, 1, Pixel{255, 255, 255, 255}));
  EXPECT_EQ(dst.at(0, 0), (Pixel{254, 254, 254, 77}));
}

TEST(Blend, WeighsByTheSourceAlphaAndKeepsTheDestinationAlpha) {
  struct Case {
    Pixel dst, src, expected;
  };
  // Each case fits (s · a + d · (255 − a)) >> 8 per colour byte: half way, 200 · 128 + 100 · 127 =
  // 38300, and >> 8 gives 149; alpha 0 gives 100 · 255 >> 8 = 99.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                  // 0 over 0 stays 0
      {{100, 150, 200, 77}, {9, 9, 9, 0}, {99, 149, 199, 77}},     // alpha 0 still rounds down
      {{100, 0, 255, 9}, {200, 255, 0, 128}, {149, 127, 126, 9}},  // half way
      {{10, 20, 30, 255}, {250, 240, 230, 255}, {249, 239, 229, 255}}};
  for (const Case& c : cases) {
    Image dst(1, 1, c.dst);
    EXPECT_EQ(blend_picture_clipped(dst, 0, 0, Image(1, 1, c.src)), 0);
    EXPECT_EQ(dst.at(0, 0), c.expected);
  }
}

TEST(Blend, ClippedAtNegativePositionStartsInsideTheSource) {
  Image dst(8, 8, kGround);
  // Only the lower-right quarter of the 20 × 20 source lands, and the call still returns 0; opaque
  // 10 becomes 10 · 255 >> 8 = 9.
  EXPECT_EQ(blend_picture_clipped(dst, -10, -10, coords(20, 20, 255)), 0);
  // Destination (0, 0) holds source (10, 10); (7, 7) holds (17, 17). Opaque: v * 255 >> 8.
  const auto landed = [](int sx, int sy) {
    return Pixel{uint8_t(sx * 255 >> 8), uint8_t(sy * 255 >> 8), uint8_t((sx + sy) * 255 >> 8), 77};
  };
  EXPECT_EQ(dst.at(0, 0), landed(10, 10));
  EXPECT_EQ(dst.at(7, 0), landed(17, 10));
  EXPECT_EQ(dst.at(7, 7), landed(17, 17));
}

TEST(Blend, HangingOverAnyEdgeIsCutAndOutsideWritesNothing) {
  Image dst(4, 3, kGround);
  // A 5 × 5 black square at (3, 2) on a 4 × 3 picture covers only the corner pixel, whose colour
  // goes to 0 while alpha stays 77.
  EXPECT_EQ(blend_picture_clipped(dst, 3, 2, Image(5, 5, Pixel{0, 0, 0, 255})), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(dst.at(x, y), (x == 3 && y == 2 ? Pixel{0, 0, 0, 77} : kGround)) << x << "," << y;
  const Image before = dst;
  // Placements wholly outside, even by 100000, return 0 and change no pixel; 1 is returned only
  // for a missing picture.
  for (const auto& [x, y] : {std::pair{4, 0}, {0, 3}, {-5, 0}, {0, -5}, {-100000, 100000}})
    EXPECT_EQ(blend_picture_clipped(dst, x, y, Image(5, 5, Pixel{0, 0, 0, 255})), 0);
  EXPECT_TRUE(dst.pixels == before.pixels);
}

TEST(Blend, WholeAndRectangleAreCutToTheDestinationToo) {
  // Placing a source past the edge writes only what lies inside, never beyond.
  Image dst(3, 2, kGround);
  blend_picture(dst, 2, 1, Image(4, 4, Pixel{0, 0, 0, 255}));
  EXPECT_EQ(dst.at(2, 1), (Pixel{0, 0, 0, 77}));
  EXPECT_EQ(dst.at(1, 1), kGround);

  Image rect_dst(4, 4, Pixel{0, 0, 0, 5});
  const Image src = coords(6, 6, 255);
  // Unlike copy_picture_rect below, the last two arguments are width and height, not right and
  // bottom; the third byte checks the sum, 3 + 4 = 7, giving 7 · 255 >> 8 = 6.
  blend_picture_rect(rect_dst, 1, 2, src, 3, 4, 2, 2);  // source (3..4, 4..5) to (1..2, 2..3)
  EXPECT_EQ(rect_dst.at(1, 2), (Pixel{uint8_t(255 * 3 >> 8), uint8_t(255 * 4 >> 8), 6, 5}));
  EXPECT_EQ(rect_dst.at(2, 3), (Pixel{uint8_t(255 * 4 >> 8), uint8_t(255 * 5 >> 8), 8, 5}));
  EXPECT_EQ(rect_dst.at(0, 2), (Pixel{0, 0, 0, 5}));
  EXPECT_EQ(rect_dst.at(3, 3), (Pixel{0, 0, 0, 5}));
}

TEST(KeepCoverage, OverTransparentGivesTheSourceAlphaWhereItCovers) {
  Image dst(4, 4, Pixel{0, 0, 0, 0});
  Image src(2, 2);
  src.at(0, 0) = {200, 200, 200, 255};
  src.at(1, 0) = {200, 200, 200, 0};
  src.at(0, 1) = {200, 200, 200, 100};
  src.at(1, 1) = {200, 200, 200, 30};
  // Over a fully transparent destination each covered pixel takes the source alpha and a colour of
  // 200 · alpha >> 8, while alpha 0 leaves the pixel at 0.
  EXPECT_EQ(blend_picture_keep_coverage(dst, 1, 1, src), 0);
  const uint8_t expected_alpha[4][4] = {
      {0, 0, 0, 0}, {0, 255, 0, 0}, {0, 100, 30, 0}, {0, 0, 0, 0}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.at(x, y).a, expected_alpha[y][x]) << x << "," << y;
  EXPECT_EQ(dst.at(1, 1).b, 199);  // 200 * 255 >> 8
  EXPECT_EQ(dst.at(1, 2).b, 78);   // 200 * 100 >> 8
}

TEST(KeepCoverage, PassesOverTransparentSourceAndKeepsTheLargerAlpha) {
  Image dst(2, 1, Pixel{100, 100, 100, 200});
  Image src(2, 1);
  src.at(0, 0) = {0, 0, 0, 0};    // passed over: no darkening
  src.at(1, 0) = {0, 0, 0, 128};  // alpha 128 < 200 keeps 200
  // The alpha-0 source pixel is skipped; alpha 128 darkens to 100 · 127 >> 8 = 49, but the larger
  // alpha, 200, stays.
  blend_picture_keep_coverage(dst, 0, 0, src);
  EXPECT_EQ(dst.at(0, 0), (Pixel{100, 100, 100, 200}));
  EXPECT_EQ(dst.at(1, 0), (Pixel{49, 49, 49, 200}));
}

TEST(Mask, WeighsAllFourBytesByTheMaskBlue) {
  Image dst(3, 1, Pixel{100, 100, 100, 100});
  const Image src(3, 1, Pixel{200, 0, 255, 20});
  Image mask(3, 1);
  mask.at(0, 0) = {0, 255, 255, 255};  // blue 0: destination kept, alpha included
  mask.at(1, 0) = {255, 0, 0, 0};
  mask.at(2, 0) = {128, 0, 0, 0};
  // The mask's first byte weighs every byte, alpha included: for the third byte at weight 128, 255
  // · 128 + 100 · 127 = 45340, and >> 8 gives 177.
  blend_picture_masked(dst, 0, 0, src, mask);
  EXPECT_EQ(dst.at(0, 0), (Pixel{100, 100, 100, 100}));
  EXPECT_EQ(dst.at(1, 0), (Pixel{199, 0, 254, 19}));
  EXPECT_EQ(dst.at(2, 0), (Pixel{149, 49, 177, 59}));
}

TEST(Mask, PlacesTheSourceAndBlendsNothingOutsideItOverTheMasksArea) {
  Image dst(3, 3, Pixel{100, 100, 100, 100});
  Image mask(2, 3, Pixel{255, 0, 0, 0});
  mask.at(0, 0) = {};
  // Here the 2 × 3 mask lies over destination columns 0–1 while the white source starts at (1, 1):
  // mask pixels with no source under them are blended toward zero, and source columns past the
  // mask are left alone.
  blend_picture_masked(dst, 1, 1, Image(5, 1, Pixel{255, 255, 255, 255}), mask);
  EXPECT_EQ(dst.at(0, 0), (Pixel{100, 100, 100, 100}));  // mask 0
  EXPECT_EQ(dst.at(1, 1), (Pixel{254, 254, 254, 254}));  // the source's first pixel
  EXPECT_EQ(dst.at(0, 1), (Pixel{0, 0, 0, 0}));          // left of the source: nothing there
  EXPECT_EQ(dst.at(1, 2), (Pixel{0, 0, 0, 0}));          // below it
  EXPECT_EQ(dst.at(2, 1), (Pixel{100, 100, 100, 100}));  // beyond the mask
}

TEST(GreyCopy, WritesTheAverageIntoColourBytesOnlyWithFlagZero) {
  Image dst(3, 2, Pixel{1, 2, 3, 44});
  const Image src(2, 2, Pixel{10, 20, 32, 0});  // (10 + 20 + 32) / 3 = 20
  // Flag 1 returns 0 yet writes nothing; with flag 0 at (2, −1) only source row 1 lands, in
  // destination row 0, column 2, and alpha 44 stays.
  EXPECT_EQ(grey_copy_picture(dst, 1, -1, src, 1), 0);
  EXPECT_EQ(dst.at(1, 0), (Pixel{1, 2, 3, 44}));  // any other flag: nothing
  EXPECT_EQ(grey_copy_picture(dst, 2, -1, src, 0), 0);
  EXPECT_EQ(dst.at(2, 0), (Pixel{20, 20, 20, 44}));
  EXPECT_EQ(dst.at(1, 0), (Pixel{1, 2, 3, 44}));
  EXPECT_EQ(dst.at(2, 1), (Pixel{1, 2, 3, 44}));
}

TEST(Copy, AtAPointCopiesAllFourBytesAndCuts) {
  Image dst(3, 3, kGround);
  // At (−1, 1), destination (0, 1) takes source (1, 0) with all four bytes, alpha 9 included, and
  // source rows past the bottom are dropped.
  copy_picture(dst, -1, 1, coords(3, 3, 9));
  EXPECT_EQ(dst.at(0, 1), (Pixel{1, 0, 1, 9}));
  EXPECT_EQ(dst.at(1, 2), (Pixel{2, 1, 3, 9}));
  EXPECT_EQ(dst.at(2, 1), kGround);
  EXPECT_EQ(dst.at(0, 0), kGround);
}

TEST(Copy, RectangleExcludesRightAndBottom) {
  Image dst(4, 4, kGround);
  copy_picture_rect(dst, 0, 0, coords(5, 5, 1), 2, 3, 4, 5);  // columns 2-3, rows 3-4
  EXPECT_EQ(dst.at(0, 0), (Pixel{2, 3, 5, 1}));
  EXPECT_EQ(dst.at(1, 1), (Pixel{3, 4, 7, 1}));
  EXPECT_EQ(dst.at(2, 0), kGround);
  EXPECT_EQ(dst.at(0, 2), kGround);
  // A rectangle reaching outside the source copies only what the source has.
  Image cut(2, 2, kGround);
  // Only source (0, 0) lies inside the rectangle (−1, −1) to (1, 1), and it keeps its offset,
  // landing at (1, 1).
  copy_picture_rect(cut, 0, 0, coords(3, 3, 1), -1, -1, 1, 1);
  EXPECT_EQ(cut.at(1, 1), (Pixel{0, 0, 0, 1}));
  EXPECT_EQ(cut.at(0, 0), kGround);
  // Corners at the ends of the int range span 2^32 − 1 columns, and the copy must still leave (0,
  // 0) untouched.
  copy_picture_rect(cut, 0, 0, coords(3, 3, 1), -2147483647 - 1, 0, 2147483647, 1);
  EXPECT_EQ(cut.at(0, 0), kGround);  // lands far left of the picture
}

TEST(Copy, WithinOnePictureOverlapsSafely) {
  Image img = coords(4, 4, 1);
  // Source and destination are the same picture and overlap: each pixel must get its value from
  // before the copy, not one the copy has already written.
  copy_picture_rect(img, 1, 1, img, 0, 0, 3, 3);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x)
      EXPECT_EQ(img.at(x, y), (Pixel{uint8_t(x - 1), uint8_t(y - 1), uint8_t(x + y - 2), 1}));
}

TEST(Duplicate, CopiesWithOrWithoutAlpha) {
  const Image src = coords(2, 3, 40);
  EXPECT_TRUE(duplicate_picture(src, true).pixels == src.pixels);
  // Without alpha each pixel keeps its colour bytes and gets alpha 255.
  const Image opaque = duplicate_picture(src, false);
  EXPECT_EQ(opaque.width, 2);
  EXPECT_EQ(opaque.height, 3);
  EXPECT_EQ(opaque.at(1, 2), (Pixel{1, 2, 3, 255}));
}

TEST(FillAndFrame, OrderCornersAndCutToThePicture) {
  Image img(4, 3, Pixel{});
  // Corners come in either order and are cut: x 3 and 1 give columns 1–2, y 2 and −5 give rows
  // 0–1; the colour's low byte, 0x44, goes in the first member and its high byte, 0x11, in alpha.
  fill_rect(img, 3, 2, 1, -5, 0x11223344);  // columns 1-2, rows 0-1
  const Pixel c{0x44, 0x33, 0x22, 0x11};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(img.at(x, y), (x >= 1 && x <= 2 && y <= 1 ? c : Pixel{})) << x << "," << y;
}

TEST(FillAndFrame, FrameSetsTheBorderOnly) {
  Image img(6, 5, Pixel{});
  frame_rect(img, 1, 1, 5, 5, 0xFF0000FF);  // columns 1-4, rows 1-4
  const char* expected[] = {"......", ".####.", ".#..#.", ".#..#.", ".####."};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(img.at(x, y), (expected[y][x] == '#' ? Pixel{0xFF, 0, 0, 0xFF} : Pixel{}))
          << x << "," << y;
  // Cut at the edges: the frame's sides land on the picture's last row and column.
  Image cut(3, 3, Pixel{});
  // Left −4 is cut to 0, and right and bottom 100 to the last column and row, so rows 1 and 2 are
  // wholly border.
  frame_rect(cut, -4, 1, 100, 100, 0x01020304);
  const char* cut_expected[] = {"...", "###", "###"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(cut.at(x, y).a, cut_expected[y][x] == '#' ? 1 : 0) << x << "," << y;
}

TEST(None, OperationsOnAMissingPictureDoNothing) {
  Image none;
  Image img(2, 2, kGround);
  const Image src(1, 1, Pixel{1, 2, 3, 255});
  // Only the routines with a return code report the missing picture, as 1.
  EXPECT_EQ(blend_picture_clipped(none, 0, 0, src), 1);
  EXPECT_EQ(blend_picture_clipped(img, 0, 0, none), 1);
  EXPECT_EQ(blend_picture_keep_coverage(img, 0, 0, none), 1);
  EXPECT_EQ(grey_copy_picture(img, 0, 0, none, 0), 1);
  copy_picture(img, 0, 0, none);
  blend_picture(img, 0, 0, none);
  blend_picture_masked(img, 0, 0, none, src);
  fill_rect(none, 0, 0, 5, 5, 0);
  frame_rect(none, 0, 0, 5, 5, 0);
  EXPECT_TRUE(duplicate_picture(none, true).pixels.empty());
  EXPECT_TRUE(img.pixels == Image(2, 2, kGround).pixels);
  // A picture whose pixels do not match its size counts as none.
  Image broken(3, 3);
  // A 3 × 3 picture needs nine pixels; with two it is treated like no picture.
  broken.pixels.resize(2);
  EXPECT_EQ(blend_picture_clipped(broken, 0, 0, src), 1);
  fill_rect(broken, 0, 0, 3, 3, 0);
}

// Fast operations against the plain per-pixel versions on random pictures and positions.
class FastMatchesReference : public testing::Test {
 protected:
  Image random_picture(int max_side) {
    Image img(side(max_side), side(max_side));
    for (Pixel& p : img.pixels) {
      // One pixel in four gets alpha 0, one in four 255, and the rest a random byte.
      const unsigned pick = rng_() % 4;  // alphas 0 and 255 are common in real pictures
      p = {byte(), byte(), byte(), uint8_t(pick == 0 ? 0 : pick == 1 ? 255 : rng_())};
    }
    return img;
  }
  int side(int max_side) { return 1 + int(rng_() % unsigned(max_side)); }
  // −50 to 50, so pictures up to 40 wide often land partly or wholly off the destination.
  int offset() { return int(rng_() % 101) - 50; }
  uint8_t byte() { return uint8_t(rng_()); }

  template <typename Fast, typename Plain>
  void compare(const char* name, Fast fast, Plain plain) {
    for (int round = 0; round < 400; ++round) {
      const Image src = random_picture(40);
      Image a = random_picture(40);
      Image b = a;
      const int x = offset(), y = offset();
      // sx and sy run −25 to 25 after the halving; the fill passes them as its opposite corner, so
      // the corners come in either order.
      const int sx = offset() / 2, sy = offset() / 2, w = side(45), h = side(45);
      fast(a, x, y, src, sx, sy, w, h);
      plain(b, x, y, src, sx, sy, w, h);
      ASSERT_TRUE(a.pixels == b.pixels) << name << " round " << round << " at " << x << "," << y;
    }
  }

  // A fixed seed repeats the same 400 rounds on each run, so a failing round can be replayed.
  std::mt19937 rng_{20240613};
};

TEST_F(FastMatchesReference, EveryFastOperation) {
  using R = Image&;
  using S = const Image&;
  compare(
      "blend clipped",
      [](R d, int x, int y, S s, int, int, int, int) {
        // Sides are at least 1, so no picture is empty and the return must be 0 each round.
        EXPECT_EQ(blend_picture_clipped(d, x, y, s), 0);
      },
      [](R d, int x, int y, S s, int, int, int, int) {
        compositing_reference::blend_picture_clipped(d, x, y, s);
      });
  // The whole-picture blend is held to the clipped reference, so both must give the same pixels.
  compare(
      "blend whole", [](R d, int x, int y, S s, int, int, int, int) { blend_picture(d, x, y, s); },
      [](R d, int x, int y, S s, int, int, int, int) {
        compositing_reference::blend_picture_clipped(d, x, y, s);
      });
  compare(
      "keep coverage",
      [](R d, int x, int y, S s, int, int, int, int) { blend_picture_keep_coverage(d, x, y, s); },
      [](R d, int x, int y, S s, int, int, int, int) {
        compositing_reference::blend_picture_keep_coverage(d, x, y, s);
      });
  compare(
      "blend rectangle",
      [](R d, int x, int y, S s, int sx, int sy, int w, int h) {
        blend_picture_rect(d, x, y, s, sx, sy, w, h);
      },
      [](R d, int x, int y, S s, int sx, int sy, int w, int h) {
        compositing_reference::blend_picture_rect(d, x, y, s, sx, sy, w, h);
      });
  compare(
      "copy", [](R d, int x, int y, S s, int, int, int, int) { copy_picture(d, x, y, s); },
      [](R d, int x, int y, S s, int, int, int, int) {
        compositing_reference::copy_picture(d, x, y, s);
      });
  compare(
      "fill",
      [](R d, int x, int y, S, int sx, int sy, int, int) {
        fill_rect(d, x, y, sx, sy, 0x80FF4020);
      },
      [](R d, int x, int y, S, int sx, int sy, int, int) {
        compositing_reference::fill_rect(d, x, y, sx, sy, 0x80FF4020);
      });
}

}  // namespace
}  // namespace zefr
