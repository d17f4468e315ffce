// Blend modes, blend alpha, brightness and the transparent flag on single pixels, with the
// expected values worked out from the rounding rules (round(n / 255)).
#include <gtest/gtest.h>

#include "platform/render/renderer.h"

namespace zefr {
namespace {

constexpr Pixel kGrey{100, 100, 100, 255};  // b, g, r, a
constexpr Pixel kOrange{0, 100, 200, 255};  // red 200, green 100, blue 0

// One single-pixel draw: mode and alpha go to set_blend, and source is drawn with the transparent
// flag onto a 1x1 target filled with before. The whole resulting pixel, alpha included, must equal
// expected.
struct BlendCase {
  const char* what;
  BlendMode mode;
  int alpha;
  Pixel source;
  bool transparent;
  Pixel before;
  Pixel expected;
};

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, GivesTheExactPixel) {
  const BlendCase& c = GetParam();
  Renderer renderer;
  renderer.set_blend(c.mode, c.alpha);
  Image target(1, 1, c.before);
  renderer.draw(target, Image(1, 1, c.source), 0, 0, c.transparent);
  // On failure the pixel is printed in r, g, b, a order, the reverse of the b, g, r, a field order
  // in the case tables.
  EXPECT_EQ(target.at(0, 0), c.expected)
      << int(target.at(0, 0).r) << "," << int(target.at(0, 0).g) << "," << int(target.at(0, 0).b)
      << "," << int(target.at(0, 0).a);
}

// The expected values use lerp(d, s, a) = round((d * (255 - a) + s * a) / 255) and mul8(x, y) =
// round(x * y / 255). A source alpha of 128 under blend alpha 255 gives the same pixel as blend
// alpha 128 with an opaque source. With transparent set, a zero-alpha source pixel leaves the
// target untouched even in None mode. With it cleared, the source colour is written with alpha
// forced to 255.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    ::testing::Values(
        BlendCase{"none copies", BlendMode::None, 255, kOrange, true, kGrey, kOrange},
        BlendCase{"none ignores blend alpha", BlendMode::None, 10, kOrange, true, kGrey, kOrange},
        BlendCase{
            "none keeps source alpha", BlendMode::None, 255, {0, 0, 0, 0}, true, kGrey, kGrey},
        BlendCase{"opaque draw ignores alpha",
                  BlendMode::None,
                  255,
                  {9, 8, 7, 0},
                  false,
                  kGrey,
                  {9, 8, 7, 255}},
        // lerp(100, 200, 128) = round(38300 / 255) = 150; lerp(100, 0, 128) = 50
        BlendCase{"alpha 128", BlendMode::Alpha, 128, kOrange, true, kGrey, {50, 100, 150, 255}},
        BlendCase{"source alpha 128",
                  BlendMode::Alpha,
                  255,
                  {0, 100, 200, 128},
                  true,
                  kGrey,
                  {50, 100, 150, 255}},
        BlendCase{"alpha 0 leaves the target", BlendMode::Alpha, 0, kOrange, true, kGrey, kGrey},
        // Alpha over a transparent target: the target's alpha becomes lerp(0, 255, 128) = 128.
        BlendCase{"alpha onto transparent",
                  BlendMode::Alpha,
                  128,
                  kOrange,
                  true,
                  {0, 0, 0, 0},
                  {0, 50, 100, 128}},
        // d + mul8(c, 128): 100 + 100, 100 + 50, 100 + 0
        BlendCase{"add 128", BlendMode::Add, 128, kOrange, true, kGrey, {100, 150, 200, 255}},
        BlendCase{"add saturates",
                  BlendMode::Add,
                  255,
                  kOrange,
                  true,
                  {200, 200, 200, 255},
                  {200, 255, 255, 255}},
        BlendCase{"add keeps target alpha",
                  BlendMode::Add,
                  255,
                  kOrange,
                  true,
                  {0, 0, 0, 17},
                  {0, 100, 200, 17}},
        BlendCase{"subtract clamps at 0",
                  BlendMode::Subtract,
                  255,
                  kOrange,
                  true,
                  kGrey,
                  {100, 0, 0, 255}},
        // 100 - mul8(200, 128) = 0, 100 - mul8(100, 128) = 50
        BlendCase{
            "subtract 128", BlendMode::Subtract, 128, kOrange, true, kGrey, {100, 50, 0, 255}},
        // mul8(100, 200) = round(78.4) = 78, mul8(100, 100) = round(39.2) = 39
        BlendCase{"multiply", BlendMode::Multiply, 255, kOrange, true, kGrey, {0, 39, 78, 255}},
        // lerp(100, 78, 128) = round(22684 / 255) = 89 (88.96); lerp(100, 39, 128) = 69 (69.4)
        BlendCase{
            "multiply 128", BlendMode::Multiply, 128, kOrange, true, kGrey, {50, 69, 89, 255}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so every other character of the
      // description becomes '_'.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Brightness, MultipliesTheSourceColour) {
  Renderer renderer;
  // The arguments go red, green, blue, as the expected pixel shows: only red, the one given 128,
  // is scaled.
  renderer.set_brightness(128, 255, 0);
  Image target(1, 1, kGrey);
  renderer.draw(target, Image(1, 1, kOrange), 0, 0, true);
  // red mul8(200, 128) = 100, green 100 kept, blue 0
  EXPECT_EQ(target.at(0, 0), (Pixel{0, 100, 100, 255}));

  // Brightness stays set on the renderer until it is changed. 255 in every channel passes the
  // source unchanged, and because None copies, the earlier target value no longer matters.
  renderer.set_brightness(255, 255, 255);
  renderer.draw(target, Image(1, 1, kOrange), 0, 0, true);
  EXPECT_EQ(target.at(0, 0), kOrange);
}

TEST(Brightness, AndBlendValuesAreClamped) {
  Renderer renderer;
  renderer.set_blend(BlendMode::Alpha, 999);
  EXPECT_EQ(renderer.blend_alpha(), 255);
  renderer.set_blend(BlendMode::Alpha, -5);
  EXPECT_EQ(renderer.blend_alpha(), 0);
  // -1 clamps to 0 and 300 to 255, so red and blue vanish and green passes: source b 50, g 60, r
  // 70 comes out as b 0, g 60, r 0.
  renderer.set_brightness(-1, 300, 0);
  // Setting None makes the draw a plain copy, so only brightness shows in the result.
  renderer.set_blend(BlendMode::None, 255);
  Image target(1, 1, kGrey);
  renderer.draw(target, Image(1, 1, Pixel{50, 60, 70, 255}), 0, 0, true);
  EXPECT_EQ(target.at(0, 0), (Pixel{0, 60, 0, 255}));
}

TEST(FillBox, UsesBlendAndBrightnessButNotTheColourAlpha) {
  Renderer renderer;
  renderer.set_blend(BlendMode::Alpha, 128);
  Image target(3, 1, kGrey);
  // The corners bound a half-open box, [0, 2) by [0, 1), so the third pixel stays grey. The
  // colour's alpha 0 is ignored, and blend alpha 128 gives the same 50, 100, 150 as the alpha 128
  // blend case.
  renderer.fill_box(target, 0, 0, 2, 1, Pixel{0, 100, 200, 0}, true);
  EXPECT_EQ(target.at(0, 0), (Pixel{50, 100, 150, 255}));
  EXPECT_EQ(target.at(1, 0), (Pixel{50, 100, 150, 255}));
  EXPECT_EQ(target.at(2, 0), kGrey);
}

TEST(FillBox, OutlineTouchesEachEdgePixelOnce) {
  Renderer renderer;
  renderer.set_blend(BlendMode::Add, 255);
  Image target(6, 5, Pixel{0, 0, 0, 255});
  // false draws only the outline. The reversed corners are put in order, giving x 1..4 and y 1..3
  // with 5 and 4 left out. With Add at 255, a corner drawn twice would read 20 instead of 10.
  renderer.fill_box(target, 5, 4, 1, 1, Pixel{10, 10, 10, 255}, false);  // corners reversed
  const char* expected[] = {
      "......", ".####.", ".#..#.", ".####.", "......",
  };
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(target.at(x, y).r, expected[y][x] == '#' ? 10 : 0) << x << "," << y;
}

}  // namespace
}  // namespace zefr
