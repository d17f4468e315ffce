// The stand-in pictures: the grey tile set and the choice bar tiled from a nine-part set.
#include <gtest/gtest.h>

#include "text/interface_pictures.h"

namespace zefr {
namespace {

// A 9 x 6 tile set whose nine 3 x 2 tiles each have their own colour (red = tile number).
Image numbered_tiles() {
  Image tiles(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x)
      tiles.at(x, y) = Pixel{0, 0, uint8_t(10 + (y / 2) * 3 + x / 3), 255};
  return tiles;
}

int tile_at(const Image& bar, int x, int y) {
  return bar.at(x, y).a == 0 ? -1 : bar.at(x, y).r - 10;
}

TEST(ChoiceBar, TiledFromTheNinePartsWithCornersAndEdgesOnTop) {
  const Image bar = choice_bar_from_tiles(numbered_tiles());
  ASSERT_EQ(bar.width, 500);
  ASSERT_EQ(bar.height, 40);
  struct Probe {
    int x, y, tile;
  };
  // Tiles: 0 1 2 / 3 4 5 / 6 7 8; tw = 3, th = 2; the right column starts at 497, the bottom
  // row at 38.
  const Probe probes[] = {
      {0, 0, 0},  {2, 1, 0},  {3, 0, 1},    {496, 1, 1},  {497, 0, 2},  {499, 1, 2},
      {0, 2, 3},  {0, 37, 3}, {250, 20, 4}, {496, 37, 4}, {497, 2, 5},  {499, 37, 5},
      {0, 38, 6}, {2, 39, 6}, {3, 38, 7},   {496, 39, 7}, {497, 38, 8}, {499, 39, 8},
  };
  for (const Probe& p : probes) EXPECT_EQ(tile_at(bar, p.x, p.y), p.tile) << p.x << "," << p.y;
}

TEST(ChoiceBar, ThePartsOfTheGreyStandInAreCopiedWithTheirAlpha) {
  const Image tiles = grey_tiles();
  EXPECT_EQ(tiles.width, 48);
  EXPECT_EQ(tiles.at(47, 47), (Pixel{64, 64, 64, 128}));
  const Image bar = choice_bar_from_tiles(tiles);
  for (int x : {0, 250, 499})
    for (int y : {0, 20, 39}) EXPECT_EQ(bar.at(x, y), (Pixel{64, 64, 64, 128})) << x << "," << y;
}

TEST(ChoiceBar, ATileSetTooSmallToCutGivesAnEmptyBar) {
  const Image bar = choice_bar_from_tiles(Image(2, 2, Pixel{1, 2, 3, 255}));
  ASSERT_EQ(bar.width, 500);
  EXPECT_EQ(bar.at(0, 0), Pixel{});
  EXPECT_EQ(bar.at(499, 39), Pixel{});
}

}  // namespace
}  // namespace zefr
