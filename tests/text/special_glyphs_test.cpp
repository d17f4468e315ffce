// Glyphs from pictures: the scaling into a cell, and the heart taking the place of ◆ in the
// atlas while every other character stays as the font made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "text/glyph_atlas.h"
#include "text/special_glyphs.h"

namespace zefr {
namespace {

TEST(SpecialGlyphs, PicturesScaleIntoTheCellByTheirBrightestChannel) {
  // A 2 x 1 picture, black then blue, widened to 4 x 1: the middle columns interpolate.
  Image picture(2, 1, Pixel{0, 0, 0, 255});
  picture.at(1, 0) = Pixel{200, 10, 20, 255};
  struct Case {
    int left, top, w, h;
    std::vector<uint8_t> face;  // a 6 x 2 cell
  };
  const Case cases[] = {
      {1, 0, 4, 1, {0, 0, 50, 150, 200, 0, 0, 0, 0, 0, 0, 0}},
      {0, 1, 2, 1, {0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0}},
      {4, 1, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}},  // clipped at the cell's edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(picture_glyph(picture, 6, 2, c.left, c.top, c.w, c.h), c.face) << c.left;
}

TEST(SpecialGlyphs, TheHeartReplacesOnlyItsOwnCell) {
  GlyphAtlas atlas{16, 20, "font", {}};
  atlas.planes.assign(atlas.plane_bytes() * 2 * kAtlasCellCount, 7);
  const std::vector<uint8_t> before = atlas.planes;
  apply_special_glyphs(atlas, Image{});
  EXPECT_EQ(atlas.planes, before) << "no heart picture, no change";

  apply_special_glyphs(atlas, Image(4, 4, Pixel{0, 0, 255, 255}));
  const int heart = atlas_cell(kHeartCode);
  const auto face = atlas.face(heart);
  EXPECT_EQ(face[0], 0) << "the margin";
  EXPECT_EQ(face[size_t(4 * 16 + 4)], 255) << "the picture from (4, 4)";
  EXPECT_EQ(face[size_t(13 * 16 + 11)], 255) << "to (11, 13)";
  EXPECT_EQ(face[size_t(14 * 16 + 11)], 0);
  EXPECT_NE(atlas.edge(heart)[size_t(8 * 16 + 8)], 7) << "the edge plane is remade";
  for (int cell : {heart - 1, heart + 1}) {
    EXPECT_TRUE(std::equal(atlas.face(cell).begin(), atlas.face(cell).end(),
                           before.begin() + ptrdiff_t(size_t(cell) * 2 * atlas.plane_bytes())));
  }
}

}  // namespace
}  // namespace zefr
