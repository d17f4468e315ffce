/*
 * Tests how character codes map to atlas cells and back, the edge-plane blur and the cell cache of
 * GlyphAtlas. A fixture builds atlases whose render callback writes each cell's own number into
 * its planes, reports every third cell as an empty glyph and counts how often each cell is drawn.
 * The cache tests use those counts to show that a cell is rendered only when asked for, kept while
 * it is recently used, and rendered again the same way after eviction. A last test lays a real
 * font into an atlas and compares one cell with the renderer's grey levels run through
 * make_edge_plane.
 */
#include "text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/glyphs.h"

namespace zefr {
namespace {

constexpr int kCellWidth = 4;
constexpr int kCellHeight = 3;
constexpr size_t kPlane = size_t(kCellWidth) * kCellHeight;

TEST(AtlasCell, CodesMapToCells) {
  // Codes 0x20 to 0xDF take cells 0 to 191 (the code minus 32). Two-byte codes follow from cell
  // 192, 191 cells per lead byte for trails 0x40 to 0xFE, so 0x82A0 is 192 + 191 + (0xA0 - 0x40) =
  // 479. A trail of 0xFF or below 0x40, and codes outside these ranges, give -1.
  const std::pair<uint16_t, int> cases[] = {
      {0x20, 0},     {'A', 33},     {0xDF, 191},
      {0x1F, -1},    {0xE0, -1},    {0x8140, 192},
      {0x8141, 193}, {0x8240, 383}, {0x82A0, 192 + 191 + 0x60},
      {0x813F, -1},  {0x80FF, -1},  {0xFFFF, -1},
      {0x81FF, -1},
  };
  for (auto [code, cell] : cases) EXPECT_EQ(atlas_cell(code), cell) << std::hex << code;
}

TEST(AtlasCell, CellsGiveBackTheCodesTheFontRendersInto) {
  const uint16_t rendered[] = {0x20, 0x7E, 0xA1, 0xDF, 0x8140, 0x82A0, 0x889F, 0xF7FE, 0x9F40};
  // atlas_code must undo atlas_cell for each code the font draws, both ends of the single-byte
  // range included.
  for (uint16_t code : rendered) EXPECT_EQ(atlas_code(atlas_cell(code)), code) << std::hex << code;
  // Cells no character of the font goes into: DEL and the gap bytes, trail 0x7F, leads past 0xF7.
  const int unrendered[] = {0x7F - 32,          0x80 - 32,           0xA0 - 32, atlas_cell(0x817F),
                            atlas_cell(0xF840), kAtlasCellCount - 1, -1,        kAtlasCellCount};
  for (int cell : unrendered) EXPECT_EQ(atlas_code(cell), 0) << cell;
}

TEST(EdgePlane, BlursTheInteriorAndLeavesTheBorderEmpty) {
  constexpr int w = 7, h = 7;
  // The edge plane starts at 99, so the zeros checked below show that the border was written, not
  // left over.
  std::vector<uint8_t> face(w * h, 0), edge(w * h, 99);
  face[3 * w + 3] = 255;
  make_edge_plane(face, w, h, edge);
  EXPECT_GT(edge[3 * w + 3], 0);
  EXPECT_GT(edge[2 * w + 3], 0);  // spread beyond the lit pixel
  // Only the top row, the bottom row and the left column are checked here.
  for (int i = 0; i < w; ++i) {
    EXPECT_EQ(edge[i], 0);
    EXPECT_EQ(edge[(h - 1) * w + i], 0);
    EXPECT_EQ(edge[i * w], 0);
  }
  // A full face saturates the interior: 8 x 255 x 512 / 4096 caps at 255 on the first pass.
  std::vector<uint8_t> full(w * h, 255);
  make_edge_plane(full, w, h, edge);
  EXPECT_EQ(edge[3 * w + 3], 255);
}

// An atlas whose cells hold their own number, with every third cell an empty glyph; it counts
// how often each cell is rendered.
class GlyphCache : public ::testing::Test {
 protected:
  // Each call builds a fresh atlas that reports into this fixture's counter through the captured
  // this, so the atlas must not outlive the fixture.
  GlyphAtlas atlas(size_t cache_bytes) {
    return GlyphAtlas(
        kCellWidth, kCellHeight, "pattern",
        [this](int cell, std::span<uint8_t> planes) {
          ++renders[cell];
          // Planes must arrive zeroed, which is why a cell whose render returns false is expected
          // to read all zero later.
          for (uint8_t v : planes) EXPECT_EQ(v, 0) << "planes handed over dirty";
          if (cell % 3 == 2) return false;
          for (size_t i = 0; i < planes.size(); ++i)
            planes[i] = uint8_t(cell + i * (i < kPlane ? 1 : 3));
          return true;
        },
        cache_bytes);
  }
  static void expect_cell(const GlyphAtlas& a, int cell) {
    // An empty cell still yields two full-size planes of zeros, so the sizes are asserted before
    // the values.
    const GlyphPlanes p = a.planes(cell);
    ASSERT_EQ(p.face.size(), kPlane) << cell;
    ASSERT_EQ(p.edge.size(), kPlane) << cell;
    const bool empty = cell % 3 == 2;
    for (size_t i = 0; i < kPlane; ++i) {
      EXPECT_EQ(p.face[i], empty ? 0 : uint8_t(cell + i)) << cell;
      EXPECT_EQ(p.edge[i], empty ? 0 : uint8_t(cell + (kPlane + i) * 3)) << cell;
    }
  }
  // Render calls per cell number; a cell never asked for has no entry.
  std::map<int, int> renders;
};

TEST_F(GlyphCache, RendersEachCellOnceWhileItStaysCached) {
  const GlyphAtlas a = atlas(kGlyphCacheBytes);
  EXPECT_TRUE(renders.empty()) << "nothing is rendered before it is asked for";
  for (int round = 0; round < 3; ++round)
    for (int cell : {0, 1, 2, 501, kAtlasCellCount - 2}) expect_cell(a, cell);
  for (const auto& [cell, count] : renders) EXPECT_EQ(count, 1) << cell;
  EXPECT_EQ(renders.size(), 5u);
  // Cell 2 is an empty glyph, so only four of the five cells take room.
  EXPECT_EQ(a.cached_cells(), 4u) << "an empty glyph takes no room";
}

TEST_F(GlyphCache, StaysWithinItsBoundAndRendersEvictedCellsAgainTheSame) {
  const GlyphAtlas a = atlas(0);  // the smallest cache
  const size_t capacity = a.capacity();
  // A requested size of 0 is raised to kGlyphCacheMinCells.
  ASSERT_EQ(capacity, kGlyphCacheMinCells);
  const int asked = int(capacity) * 4;
  for (int cell = 0; cell < asked; ++cell) {
    expect_cell(a, cell);
    expect_cell(a, 0);  // used all along: never the least recently used
    EXPECT_LE(a.cached_cells(), capacity);
  }
  EXPECT_EQ(a.cached_cells(), capacity);
  EXPECT_EQ(renders[0], 1);
  expect_cell(a, 1);  // long evicted: rendered again, with the same planes
  EXPECT_EQ(renders[1], 2);
  EXPECT_EQ(renders[2], 1) << "an empty glyph is remembered, not rendered again";
  // The last cell asked for is the most recently used, so it is still cached and not rendered
  // again.
  expect_cell(a, asked - 1);
  EXPECT_EQ(renders[asked - 1], 1);
}

TEST_F(GlyphCache, CellsOutsideTheAtlasOrWithoutAFontAreEmpty) {
  const GlyphAtlas a = atlas(kGlyphCacheBytes);
  // Cells outside the atlas give empty planes without calling the render callback.
  for (int cell : {-1, kAtlasCellCount, 1 << 20}) {
    EXPECT_TRUE(a.planes(cell).face.empty()) << cell;
    EXPECT_TRUE(a.planes(cell).edge.empty()) << cell;
  }
  EXPECT_TRUE(renders.empty());
  const GlyphAtlas unsized;
  EXPECT_FALSE(unsized.ready());
  EXPECT_TRUE(unsized.planes(0).face.empty());
  // With no renderer, the atlas is still ready and hands out full-size planes of zeros.
  const GlyphAtlas fontless = make_glyph_atlas(nullptr, kCellWidth, kCellHeight, "none");
  ASSERT_TRUE(fontless.ready());
  const GlyphPlanes p = fontless.planes(atlas_cell('A'));
  ASSERT_EQ(p.face.size(), kPlane);
  for (size_t i = 0; i < kPlane; ++i) EXPECT_EQ(p.face[i] | p.edge[i], 0);
}

TEST(GlyphAtlasFont, RendersTheFontIntoCellsAsTheyAreAsked) {
  constexpr int size = 8;
  std::string error;
  std::shared_ptr<const GlyphRenderer> renderer = GlyphRenderer::open(
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0, {size, false, 0, 0}, error);
  // The test needs this font file on the machine and fails, rather than skips, without it.
  ASSERT_TRUE(renderer) << error;
  const int cw = atlas_cell_width(size), ch = atlas_cell_height(size);
  const GlyphAtlas atlas = make_glyph_atlas(renderer, cw, ch, "IPAGothic");
  auto lit = [](std::span<const uint8_t> plane) {
    int n = 0;
    for (uint8_t v : plane) n += v != 0;
    return n;
  };
  // The face is the renderer's 65 levels spread over a byte; the edge its four-pass blur.
  const GlyphCell grey = renderer->render(0x82A0, cw, ch);
  std::vector<uint8_t> face(grey.grey.size()), edge(grey.grey.size());
  // Four times the top level 64 is 256, so min caps it at 255.
  for (size_t i = 0; i < face.size(); ++i) face[i] = uint8_t(std::min(255, grey.grey[i] * 4));
  make_edge_plane(face, cw, ch, edge);
  const GlyphPlanes a = atlas.planes(atlas_cell(0x82A0));
  EXPECT_GT(lit(a.face), 0);
  EXPECT_TRUE(std::equal(a.face.begin(), a.face.end(), face.begin(), face.end()));
  EXPECT_TRUE(std::equal(a.edge.begin(), a.edge.end(), edge.begin(), edge.end()));
  EXPECT_EQ(lit(atlas.face(atlas_cell(' '))), 0);
  EXPECT_EQ(lit(atlas.face(atlas_cell(0x8140))), 0);
  // Both blank characters draw no pixels and take no room, leaving 0x82A0 as the one cached cell.
  EXPECT_EQ(atlas.cached_cells(), 1u);
}

}  // namespace
}  // namespace zefr
