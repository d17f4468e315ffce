// Placement, clipping, stretching, rotation and quadrilaterals, checked pixel by pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "platform/render/renderer.h"

namespace zefr {
namespace {

// Marks untouched pixels; a numbered source never produces it because its red is always 50.
constexpr Pixel kBack{0, 0, 0, 255};

// A source whose every pixel tells where it came from: blue = x + 1, green = y + 1.
Image numbered(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.at(x, y) = Pixel{uint8_t(x + 1), uint8_t(y + 1), 50, 255};
  return image;
}

// The target drawn as rows of "xy" source positions ("11" = source (0, 0)), ".." for untouched.
std::vector<std::string> picture_map(const Image& target) {
  std::vector<std::string> rows;
  for (int y = 0; y < target.height; ++y) {
    std::string row;
    for (int x = 0; x < target.width; ++x) {
      Pixel p = target.at(x, y);
      if (p == kBack) {
        row += "..";
      } else {
        // Blue is x + 1 and green is y + 1, so "11" is source (0, 0). A source wider or taller
        // than 9 pixels would print non-digit characters here.
        row += char('0' + p.b);
        row += char('0' + p.g);
      }
      if (x + 1 < target.width) row += ' ';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Clipping, DrawsExactlyTheVisiblePartAtEveryEdge) {
  struct Case {
    const char* what;
    int x, y;
  };
  // Each case places the 3x3 source across one edge or corner of the 6x5 target, or so far off
  // that nothing shows. This includes positions where x + 3 or y + 3 would pass INT_MAX, and
  // positions at INT_MIN.
  const Case cases[] = {
      {"inside", 1, 1},          {"left", -2, 1},           {"top", 1, -2},
      {"right", 4, 1},           {"bottom", 1, 3},          {"top-left corner", -2, -1},
      {"bottom-right", 4, 3},    {"far left", -50, 0},      {"far right", INT_MAX - 1, 0},
      {"far above", 0, INT_MIN}, {"far below", 0, INT_MAX},
  };
  const Image src = numbered(3, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image target(6, 5, kBack);
    Renderer().draw(target, src, c.x, c.y, true);
    for (int y = 0; y < target.height; ++y)
      for (int x = 0; x < target.width; ++x) {
        // Working in int64_t keeps the reference check itself from overflowing on x - INT_MIN and
        // similar.
        int64_t sx = int64_t(x) - c.x, sy = int64_t(y) - c.y;
        bool inside = sx >= 0 && sy >= 0 && sx < 3 && sy < 3;
        Pixel want = inside ? src.at(int(sx), int(sy)) : kBack;
        // ASSERT_EQ ends the whole test at the first wrong pixel, so one bad case cannot flood the
        // log.
        ASSERT_EQ(target.at(x, y), want) << x << "," << y;
      }
  }
}

TEST(DrawCut, TakesThePartAndCutsItToTheSource) {
  Image target(4, 3, kBack);
  // After the source come target x and y, then the part's x, y, width and height. The 5x5 part at
  // (1, 2) of a 3x3 source is cut to the 2x1 row of source (1, 2) and (2, 2), which lands at (1,
  // 1).
  Renderer().draw_cut(target, numbered(3, 3), 1, 1, 1, 2, 5, 5, true);  // only (1..2, 2) exists
  EXPECT_EQ(picture_map(target),
            (std::vector<std::string>{".. .. .. ..", ".. 23 33 ..", ".. .. .. .."}));
  Image untouched(4, 3, kBack);
  // A part starting at x 3 begins at the source's right edge, so no pixels remain to draw.
  Renderer().draw_cut(untouched, numbered(3, 3), 0, 0, 3, 0, 2, 2, true);  // outside the source
  EXPECT_EQ(untouched.pixels, Image(4, 3, kBack).pixels);
}

TEST(Stretch, DoublesAndMirrors) {
  Image target(6, 3, kBack);
  // The destination is the half-open box from (1, 1) to (5, 3): 4 by 2 pixels from a 2 by 1
  // source, so each source pixel covers 2 by 2.
  Renderer().draw_stretched(target, numbered(2, 1), 1, 1, 5, 3, true);
  EXPECT_EQ(picture_map(target), (std::vector<std::string>{
                                     ".. .. .. .. .. ..",
                                     ".. 11 11 21 21 ..",
                                     ".. 11 11 21 21 ..",
                                 }));
  Image mirrored(6, 3, kBack);
  // Giving the first corner right of and below the second flips both axes. The box is still x 1..4
  // and y 0..1, but its top-left pixel samples source (1, 1).
  Renderer().draw_stretched(mirrored, numbered(2, 2), 5, 2, 1, 0, true);  // both axes mirrored
  EXPECT_EQ(picture_map(mirrored), (std::vector<std::string>{
                                       ".. 22 22 12 12 ..",
                                       ".. 21 21 11 11 ..",
                                       ".. .. .. .. .. ..",
                                   }));
}

TEST(Stretch, ShrinksAndClipsWithTheSameSamples) {
  Image small(2, 1, kBack);
  Renderer().draw_stretched(small, numbered(4, 1), 0, 0, 2, 1, true);
  // step 2.0, samples at 1.0 and 3.0
  EXPECT_EQ(picture_map(small), (std::vector<std::string>{"21 41"}));
  Image clipped(3, 1, kBack);
  // The box spans x -1..2 with step 0.5, so pixel centres sample 0.25, 0.75, 1.25 and 1.75.
  // Clipping drops only the first, and the visible pixels keep the samples they would have in an
  // unclipped draw.
  Renderer().draw_stretched(clipped, numbered(2, 1), -1, 0, 3, 1, true);
  EXPECT_EQ(picture_map(clipped), (std::vector<std::string>{"11 21 21"}));
  Image nothing(3, 1, kBack);
  // Equal x corners make an empty box.
  Renderer().draw_stretched(nothing, numbered(2, 1), 1, 0, 1, 1, true);  // zero width
  EXPECT_EQ(nothing.pixels, Image(3, 1, kBack).pixels);
}

TEST(Rotate, QuarterAndHalfTurnsAreExact) {
  constexpr double kPi = std::numbers::pi;
  const Image src = numbered(2, 2);
  Image quarter(4, 4, kBack);
  // Pivot (1.0, 1.0) is the centre of the 2x2 source and is placed at target (2, 2), so the
  // picture stays on pixels 1..2. pi / 2 turns it clockwise on screen, carrying source (0, 0) to
  // the top-right.
  Renderer().draw_rotated(quarter, src, 2, 2, 1.0, 1.0, 1.0, kPi / 2, true);
  EXPECT_EQ(picture_map(quarter), (std::vector<std::string>{
                                      ".. .. .. ..",
                                      ".. 12 11 ..",
                                      ".. 22 21 ..",
                                      ".. .. .. ..",
                                  }));
  Image half(4, 4, kBack);
  Renderer().draw_rotated(half, src, 2, 2, 1.0, 1.0, 1.0, kPi, true);
  EXPECT_EQ(picture_map(half), (std::vector<std::string>{
                                   ".. .. .. ..",
                                   ".. 22 12 ..",
                                   ".. 21 11 ..",
                                   ".. .. .. ..",
                               }));
  Image none(4, 4, kBack);
  Renderer().draw_rotated(none, src, 2, 2, 1.0, 1.0, 1.0, 0.0, true);
  Image plain(4, 4, kBack);
  Renderer().draw(plain, src, 1, 1, true);
  EXPECT_EQ(none.pixels, plain.pixels);
}

TEST(Rotate, AboutAPivotWithScale) {
  const Image src = numbered(2, 2);
  Image scaled(6, 5, kBack);
  // Top-left corner at (1, 1), twice the size.
  Renderer().draw_rotated(scaled, src, 1, 1, 0.0, 0.0, 2.0, 0.0, true);
  EXPECT_EQ(picture_map(scaled), (std::vector<std::string>{
                                     ".. .. .. .. .. ..",
                                     ".. 11 11 21 21 ..",
                                     ".. 11 11 21 21 ..",
                                     ".. 12 12 22 22 ..",
                                     ".. 12 12 22 22 ..",
                                 }));
  Image turned(6, 4, kBack);
  // Turned a quarter clockwise about its top-left corner placed at (3, 1).
  Renderer().draw_rotated(turned, src, 3, 1, 0.0, 0.0, 1.0, std::numbers::pi / 2, true);
  // A clockwise quarter turn sends the source's x axis downward and its y axis to the left, so the
  // picture lies at x 1..2, y 1..2, to the left of the pivot.
  EXPECT_EQ(picture_map(turned), (std::vector<std::string>{
                                     ".. .. .. .. .. ..",
                                     ".. 12 11 .. .. ..",
                                     ".. 22 21 .. .. ..",
                                     ".. .. .. .. .. ..",
                                 }));
}

TEST(Rotate, RefusesUnusableScales) {
  // Zero, negative, NaN, infinite, tiny and huge scales must all leave the target untouched, even
  // at an angle that is not a right angle.
  for (double scale : {0.0, -1.0, double(NAN), double(INFINITY), 1e-9, 1e9}) {
    Image target(4, 4, kBack);
    Renderer().draw_rotated(target, numbered(2, 2), 2, 2, 1.0, 1.0, scale, 0.3, true);
    EXPECT_EQ(target.pixels, Image(4, 4, kBack).pixels) << scale;
  }
}

TEST(Quad, AnAxisAlignedQuadIsAPlainOrStretchedDraw) {
  const Image src = numbered(2, 2);
  Image quad(4, 4, kBack), plain(4, 4, kBack);
  // The corners run clockwise from the top-left. As with the stretch box, the far corner (3, 3) is
  // exclusive, so this quad covers exactly the 2x2 pixels at (1, 1).
  Renderer().draw_quad(quad, src, {Point{1, 1}, {3, 1}, {3, 3}, {1, 3}}, true);
  Renderer().draw(plain, src, 1, 1, true);
  EXPECT_EQ(quad.pixels, plain.pixels);

  Image big(6, 6, kBack), stretched(6, 6, kBack);
  Renderer().draw_quad(big, src, {Point{1, 1}, {5, 1}, {5, 5}, {1, 5}}, true);
  Renderer().draw_stretched(stretched, src, 1, 1, 5, 5, true);
  EXPECT_EQ(big.pixels, stretched.pixels);
}

TEST(Quad, TrianglesMeetWithoutGapsOrOverlap) {
  // Adding 10 per draw shows every pixel drawn twice (20) or left out (0).
  struct Case {
    const char* what;
    std::array<Point, 4> corners;
    int expected_pixels;
  };
  // Each count equals the shape's area: 8 x 8 for the square, (4 + 8) / 2 x 8 for the trapezoid,
  // and half of 8 x 8 for the diamond.
  const Case cases[] = {
      {"square", {Point{0, 0}, {8, 0}, {8, 8}, {0, 8}}, 64},
      {"trapezoid", {Point{2, 0}, {6, 0}, {8, 8}, {0, 8}}, 48},
      {"tilted", {Point{4, 0}, {8, 4}, {4, 8}, {0, 4}}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer renderer;
    renderer.set_blend(BlendMode::Add, 255);
    Image target(8, 8, kBack);
    // A 1x1 source gives every covered pixel the same colour, so only the number of draws per
    // pixel can vary.
    renderer.draw_quad(target, Image(1, 1, Pixel{10, 10, 10, 255}), c.corners, true);
    int drawn = 0;
    for (const Pixel& p : target.pixels) {
      // Add at 255 onto black gives 10 for one draw and 20 for two, so any other value means a
      // pixel was covered more than once.
      ASSERT_TRUE(p.r == 0 || p.r == 10) << int(p.r);
      drawn += p.r == 10;
    }
    EXPECT_EQ(drawn, c.expected_pixels);
  }
}

TEST(Quad, DegenerateAndFarOffCornersDrawNothing) {
  Image target(4, 4, kBack);
  // All four corners lie on y = 0, so the quad has no area.
  Renderer().draw_quad(target, numbered(2, 2), {Point{0, 0}, {4, 0}, {4, 0}, {0, 0}}, true);
  // This quad encloses the whole target, yet the test expects no pixel drawn: corners this far out
  // make the draw be refused.
  Renderer().draw_quad(target, numbered(2, 2),
                       {Point{INT_MIN, 0}, {INT_MAX, 0}, {INT_MAX, INT_MAX}, {0, INT_MAX}}, true);
  EXPECT_EQ(target.pixels, Image(4, 4, kBack).pixels);
}

}  // namespace
}  // namespace zefr

namespace zefr {
namespace {

TEST(Quad, ThinSliversWithFarCornersAreSafe) {
  // One pixel of the sliver would span millions of source pixels: refused, not overflowed.
  Image target(8, 8, kBack);
  Renderer().draw_quad(target, numbered(2, 2), {Point{0, 0}, {1 << 23, 1}, {1 << 23, 2}, {0, 1}},
                       true);
  Renderer().draw_quad(target, numbered(2, 2),
                       {Point{-(1 << 24), 3}, {1 << 24, 3}, {1 << 24, 4}, {-(1 << 24), 4}}, true);
  int drawn = 0;
  for (const Pixel& p : target.pixels) drawn += p != kBack;
  // 16 is two full rows of the 8-wide target. The test accepts a sliver being drawn or refused and
  // only bounds how much of it appears.
  EXPECT_LE(drawn, 16);  // at most the two thin rows
}

TEST(Text, FarOffPositionsDrawNothing) {
  Image target(8, 8, kBack);
  Renderer renderer;
  // Besides the int limits, y 8 is the first row past the 8-high target and -16 lies above it.
  // None of these may touch the target.
  for (int y : {INT_MAX, INT_MIN, 8, -16})
    renderer.draw_text(target, 0, y, "AB", Pixel{255, 255, 255, 255});
  renderer.draw_text(target, INT_MAX, 0, "AB", Pixel{255, 255, 255, 255});
  renderer.draw_text(target, INT_MIN, 0, "AB", Pixel{255, 255, 255, 255});
  EXPECT_EQ(target.pixels, Image(8, 8, kBack).pixels);
}

}  // namespace
}  // namespace zefr
