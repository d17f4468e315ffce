#include "text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/glyphs.h"

namespace zefr {
namespace {

// Small cells keep the whole atlas (24768 cells) cheap to make in tests.
constexpr int kCellWidth = 4;
constexpr int kCellHeight = 3;

GlyphAtlas patterned_atlas(std::string font, uint8_t seed) {
  GlyphAtlas atlas{kCellWidth, kCellHeight, std::move(font), {}};
  atlas.planes.resize(size_t(kCellWidth) * kCellHeight * 2 * kAtlasCellCount);
  for (size_t i = 0; i < atlas.planes.size(); ++i) atlas.planes[i] = uint8_t(i * 7 + seed);
  return atlas;
}

TEST(AtlasCell, CodesMapToCells) {
  const std::pair<uint16_t, int> cases[] = {
      {0x20, 0},     {'A', 33},     {0xDF, 191},
      {0x1F, -1},    {0xE0, -1},    {0x8140, 192},
      {0x8141, 193}, {0x8240, 383}, {0x82A0, 192 + 191 + 0x60},
      {0x813F, -1},  {0x80FF, -1},  {0xFFFF, -1},
      {0x81FF, -1},
  };
  for (auto [code, cell] : cases) EXPECT_EQ(atlas_cell(code), cell) << std::hex << code;
}

TEST(EdgePlane, BlursTheInteriorAndLeavesTheBorderEmpty) {
  constexpr int w = 7, h = 7;
  std::vector<uint8_t> face(w * h, 0), edge(w * h, 99);
  face[3 * w + 3] = 255;
  make_edge_plane(face, w, h, edge);
  EXPECT_GT(edge[3 * w + 3], 0);
  EXPECT_GT(edge[2 * w + 3], 0);  // spread beyond the lit pixel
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

TEST(FontsetFile, ReadsBackWhatItWrites) {
  const GlyphAtlas atlas = patterned_atlas("IPAGothic", 1);
  const std::vector<uint8_t> bytes = encode_fontset(atlas);
  ASSERT_EQ(bytes.size(), kFontsetHeaderSize + atlas.planes.size());
  EXPECT_EQ(bytes[0], kCellWidth);
  EXPECT_EQ(bytes[1], kCellHeight);
  EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 11), "IPAGothic");
  EXPECT_EQ(bytes[11], 0);
  GlyphAtlas read;
  std::string error;
  ASSERT_TRUE(decode_fontset(bytes, kCellWidth, kCellHeight, "IPAGothic", read, error)) << error;
  EXPECT_EQ(read.planes, atlas.planes);
  EXPECT_EQ(read.face(1).front(), atlas.planes[2 * kCellWidth * kCellHeight]);
  EXPECT_TRUE(read.face(kAtlasCellCount).empty());
}

TEST(FontsetFile, RefusesDamagedOrMismatchingFiles) {
  const std::vector<uint8_t> good = encode_fontset(patterned_atlas("IPAGothic", 1));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int width, height;
    const char* font;
  };
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> header_only(good.begin(), good.begin() + 100);
  const Case cases[] = {
      {"other width", good, kCellWidth + 1, kCellHeight, "IPAGothic"},
      {"other height", good, kCellWidth, kCellHeight + 1, "IPAGothic"},
      {"other font", good, kCellWidth, kCellHeight, "IPAMincho"},
      {"name prefix", good, kCellWidth, kCellHeight, "IPAGoth"},
      {"truncated", truncated, kCellWidth, kCellHeight, "IPAGothic"},
      {"longer", longer, kCellWidth, kCellHeight, "IPAGothic"},
      {"short header", header_only, kCellWidth, kCellHeight, "IPAGothic"},
      {"empty", {}, kCellWidth, kCellHeight, "IPAGothic"},
      {"no cell size", good, 0, 0, "IPAGothic"},
  };
  for (const Case& c : cases) {
    GlyphAtlas read;
    std::string error;
    EXPECT_FALSE(decode_fontset(c.bytes, c.width, c.height, c.font, read, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

class FontsetCache : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("zefr_fontset_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "game");
    places_ = {(root_ / "game" / "_FONTSET.ZFR").string(),
               (root_ / "cache" / "zefr" / "GAME" / "_FONTSET.ZFR").string()};
  }
  void TearDown() override {
    std::filesystem::permissions(root_ / "game", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(root_);
  }
  GlyphAtlas obtain(const std::string& font, int width, uint8_t seed, AtlasOutcome& outcome) {
    return obtain_glyph_atlas(
        places_, width, kCellHeight, font,
        [&] {
          ++builds_;
          GlyphAtlas atlas = patterned_atlas(font, seed);
          atlas.cell_width = width;
          atlas.planes.resize(size_t(width) * kCellHeight * 2 * kAtlasCellCount, seed);
          return atlas;
        },
        outcome);
  }
  std::filesystem::path root_;
  FontsetPlaces places_;
  int builds_ = 0;
};

TEST_F(FontsetCache, WrittenBesideTheGameThenReused) {
  AtlasOutcome outcome;
  const GlyphAtlas first = obtain("IPAGothic", kCellWidth, 1, outcome);
  EXPECT_TRUE(outcome.built);
  EXPECT_EQ(outcome.path, places_.beside_game);
  const GlyphAtlas second = obtain("IPAGothic", kCellWidth, 2, outcome);
  EXPECT_FALSE(outcome.built);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(second.planes, first.planes);
}

TEST_F(FontsetCache, RebuiltWhenFontOrSizeChanges) {
  AtlasOutcome outcome;
  obtain("IPAGothic", kCellWidth, 1, outcome);
  obtain("IPAMincho", kCellWidth, 2, outcome);
  EXPECT_TRUE(outcome.built);
  obtain("IPAMincho", kCellWidth + 1, 3, outcome);
  EXPECT_TRUE(outcome.built);
  EXPECT_EQ(builds_, 3);
  const GlyphAtlas reused = obtain("IPAMincho", kCellWidth + 1, 4, outcome);
  EXPECT_FALSE(outcome.built);
  EXPECT_EQ(reused.planes.front(), patterned_atlas("", 3).planes.front());
}

TEST_F(FontsetCache, DamagedOrTruncatedFileIsRebuilt) {
  AtlasOutcome outcome;
  obtain("IPAGothic", kCellWidth, 1, outcome);
  std::filesystem::resize_file(places_.beside_game, 5000);
  obtain("IPAGothic", kCellWidth, 2, outcome);
  EXPECT_TRUE(outcome.built);
  EXPECT_NE(outcome.note.find("truncated"), std::string::npos) << outcome.note;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(read_file(places_.beside_game, bytes, error));
  GlyphAtlas read;
  EXPECT_TRUE(decode_fontset(bytes, kCellWidth, kCellHeight, "IPAGothic", read, error)) << error;
}

TEST_F(FontsetCache, UnwritableGameFolderUsesTheUserCache) {
  std::filesystem::permissions(
      root_ / "game", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error;
  if (write_file_atomic((root_ / "game" / "probe").string(), {}, error))
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  AtlasOutcome outcome;
  obtain("IPAGothic", kCellWidth, 1, outcome);
  EXPECT_EQ(outcome.path, places_.user_cache);
  obtain("IPAGothic", kCellWidth, 2, outcome);
  EXPECT_FALSE(outcome.built);
  EXPECT_EQ(outcome.path, places_.user_cache);
}

TEST(FontsetPlaces, BesideTheGameAndUnderTheCacheHome) {
  setenv("XDG_CACHE_HOME", "/tmp/cachehome", 1);
  const FontsetPlaces places = fontset_places("/games/one", "ONE");
  EXPECT_EQ(places.beside_game, "/games/one/_FONTSET.ZFR");
  EXPECT_EQ(places.user_cache, "/tmp/cachehome/zefr/ONE/_FONTSET.ZFR");
  unsetenv("XDG_CACHE_HOME");
}

TEST(GlyphAtlasBuild, RendersTheFontIntoCells) {
  std::string error;
  auto renderer = GlyphRenderer::open("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0,
                                      {4, false, 0, 0}, error);
  ASSERT_TRUE(renderer) << error;
  const GlyphAtlas atlas =
      build_glyph_atlas(*renderer, atlas_cell_width(4), atlas_cell_height(4), "IPAGothic");
  auto lit = [](std::span<const uint8_t> plane) {
    int n = 0;
    for (uint8_t v : plane) n += v != 0;
    return n;
  };
  const int a = atlas_cell(0x82A0);
  EXPECT_GT(lit(atlas.face(a)), 0);
  EXPECT_GE(lit(atlas.edge(a)), lit(atlas.face(a)) / 2);
  EXPECT_EQ(lit(atlas.face(atlas_cell(' '))), 0);
  EXPECT_EQ(lit(atlas.face(atlas_cell(0x8140))), 0);
}

}  // namespace
}  // namespace zefr
