// Glyphs from pictures: the scaling into a cell, and the heart taking the place of ◆ in the
// atlas while every other character stays as the font made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "text/glyph_atlas.h"
#include "text/picture_glyphs.h"

namespace zefr {
namespace {

TEST(PictureGlyphs, PicturesScaleIntoTheCellByTheirBrightestChannel) {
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

TEST(PictureGlyphs, TheHeartReplacesOnlyItsOwnCell) {
  // A font that fills every cell with 7.
  const GlyphAtlas::CellRenderer font = [](int, std::span<uint8_t> planes) {
    std::fill(planes.begin(), planes.end(), uint8_t{7});
    return true;
  };
  const int heart = atlas_cell(kHeartCode);
  const GlyphAtlas plain(16, 20, "font", with_picture_glyphs(font, Image{}, 16, 20));
  EXPECT_EQ(plain.face(heart)[0], 7) << "no heart picture, the font's glyph";

  const GlyphAtlas atlas(16, 20, "font",
                         with_picture_glyphs(font, Image(4, 4, Pixel{0, 0, 255, 255}), 16, 20));
  const std::vector<uint8_t> face(atlas.face(heart).begin(), atlas.face(heart).end());
  EXPECT_EQ(face[0], 0) << "the margin";
  EXPECT_EQ(face[size_t(4 * 16 + 4)], 255) << "the picture from (4, 4)";
  EXPECT_EQ(face[size_t(13 * 16 + 11)], 255) << "to (11, 13)";
  EXPECT_EQ(face[size_t(14 * 16 + 11)], 0);
  EXPECT_NE(atlas.edge(heart)[size_t(8 * 16 + 8)], 7) << "the edge plane is made from the picture";
  for (int cell : {heart - 1, heart + 1}) {
    const auto other = atlas.face(cell);
    EXPECT_TRUE(std::all_of(other.begin(), other.end(), [](uint8_t v) { return v == 7; }))
        << "cell " << cell << " stays the font's";
  }

  const GlyphAtlas fontless(16, 20, "font",
                            with_picture_glyphs({}, Image(4, 4, Pixel{0, 0, 255, 255}), 16, 20));
  EXPECT_EQ(fontless.face(heart)[size_t(4 * 16 + 4)], 255) << "the heart without a font";
  EXPECT_EQ(fontless.face(heart + 1)[0], 0);
}

}  // namespace
}  // namespace zefr
