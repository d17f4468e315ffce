#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/glyphs.h"
#include "platform/text_codec.h"

namespace zefr {
namespace {

// The font pinned for tests, from fonts-ipafont-gothic.
const std::string kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Test strings are written in UTF-8 and converted here, because the font functions compare
// Shift-JIS bytes.
std::string sjis(std::string_view utf8) {
  return text::utf8_to_sjis_lossy(utf8);
}

TEST(FontAliases, EveryWindowsFaceNameHasJapaneseStandIns) {
  std::vector<std::string_view> names;
  for (const FontAlias& alias : font_aliases()) {
    names.push_back(alias.windows_name);
    ASSERT_FALSE(alias.families.empty()) << alias.windows_name;
  }
  // The order of the table is fixed: index 0 is the Mincho face and index 1 the Gothic face, as
  // the next two checks rely on.
  EXPECT_EQ(names, (std::vector<std::string_view>{"ＭＳ 明朝", "ＭＳ ゴシック", "メイリオ"}));
  EXPECT_EQ(font_aliases()[0].families[0], "IPAMincho");
  EXPECT_EQ(font_aliases()[1].families[0], "IPAGothic");
}

struct DefaultFontCase {
  int font_kind;       // parameter byte 516
  bool prefer_meiryo;  // parameter byte 517
  bool meiryo_installed;
  const char* expected;
};

// Meiryo is chosen only when it is both preferred and installed; otherwise font kind 0 gives the
// Mincho face and 1 the Gothic face. For example, {0, true, false} gives Mincho because Meiryo is
// missing.
TEST(DefaultFont, ChosenFromTheParameterBytesAndTheInstalledList) {
  const DefaultFontCase cases[] = {
      {0, false, false, "ＭＳ 明朝"}, {1, false, false, "ＭＳ ゴシック"},
      {0, true, false, "ＭＳ 明朝"},  {1, true, false, "ＭＳ ゴシック"},
      {0, false, true, "ＭＳ 明朝"},  {1, false, true, "ＭＳ ゴシック"},
      {0, true, true, "メイリオ"},    {1, true, true, "メイリオ"},
  };
  for (const DefaultFontCase& c : cases) {
    // The installed list always holds IPA Gothic, so only the presence of Meiryo varies between
    // cases.
    std::vector<std::string> installed = {sjis("IPAゴシック")};
    if (c.meiryo_installed) installed.push_back(sjis("メイリオ"));
    EXPECT_EQ(default_font_name(c.font_kind, c.prefer_meiryo, installed), sjis(c.expected))
        << c.font_kind << " " << c.prefer_meiryo << " " << c.meiryo_installed;
  }
}

TEST(JapaneseFontNames, ListsInstalledFacesUnderTheirJapaneseNames) {
  const std::vector<std::string> names = japanese_font_names();
  EXPECT_NE(std::find(names.begin(), names.end(), sjis("IPAゴシック")), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "IPAGothic"), names.end());  // single-byte only
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // No name beginning with '@' is listed.
  for (const std::string& name : names) EXPECT_NE(name.front(), '@');
}

TEST(FindFontFile, WindowsNamesMapToInstalledJapaneseFonts) {
  // A non-empty path means a font file was found for the alias family.
  const FontFile gothic = find_font_file(sjis("ＭＳ ゴシック"));
  EXPECT_EQ(gothic.family, "IPAGothic");
  EXPECT_FALSE(gothic.path.empty());
  EXPECT_EQ(find_font_file(sjis("ＭＳ 明朝")).family, "IPAMincho");
  EXPECT_FALSE(find_font_file(sjis("メイリオ")).path.empty());
}

TEST(FindFontFile, InstalledNameOverrideAndFallback) {
  // A name that is installed under its Japanese name is used as it stands.
  EXPECT_EQ(find_font_file(sjis("IPA明朝")).family, "IPA明朝");
  // A family named as the override wins over the face name's alias.
  EXPECT_EQ(find_font_file(sjis("ＭＳ ゴシック"), "IPAMincho").family, "IPAMincho");
  // An override given as a path gives back that very path.
  EXPECT_EQ(find_font_file(sjis("ＭＳ 明朝"), kIpaGothic).path, kIpaGothic);
  // An unknown name still gets a font able to show Japanese.
  EXPECT_FALSE(find_font_file(sjis("存在しないフォント")).path.empty());
}

// An override naming no usable font gives way to the face name's font and says why.
TEST(FindFontFile, UnusableOverrideFallsBackToTheFaceName) {
  struct Case {
    std::string override_font;
    std::string refused;
  };
  // A text file with a font suffix shows that the check goes by the file's content, not by its
  // name.
  const std::string not_a_font = ::testing::TempDir() + "not-a-font.ttf";
  const std::string text = "plain text\n";
  std::string error;
  ASSERT_TRUE(write_file_atomic(
      not_a_font, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error))
      << error;
  // An empty refusal means the override was used or none was given; every other case names the
  // reason the override was set aside.
  const Case cases[] = {
      {"", ""},
      {kIpaGothic, ""},
      {"IPAGothic", ""},
      {"/no/such/font.ttf", "no such file"},
      {"/usr/share/fonts", "not a regular file"},
      {not_a_font, "not a font file"},
      {"No Such Family", "no installed font of that family"},
  };
  for (const Case& c : cases) {
    const FontFile found = find_font_file(sjis("ＭＳ ゴシック"), c.override_font);
    EXPECT_EQ(found.override_refused, c.refused) << c.override_font;
    // A path override gives an empty family; every other case resolves to IPAGothic, either from
    // the override family or from the face name.
    EXPECT_EQ(found.family, c.override_font == kIpaGothic ? "" : "IPAGothic") << c.override_font;
    EXPECT_FALSE(found.path.empty()) << c.override_font;
  }
}

class GlyphRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file_exists(kIpaGothic));
    std::string error;
    // The first option is the size and the second turns bold on, as the later tests vary them; the
    // third lifts the glyph.
    renderer_ = GlyphRenderer::open(kIpaGothic, 0, {24, false, 0, 0}, error);
    ASSERT_TRUE(renderer_) << error;
  }
  // Sums the grey levels, so 0 means nothing was drawn.
  static int coverage(const GlyphCell& cell) {
    int sum = 0;
    for (uint8_t v : cell.grey) sum += v;
    return sum;
  }
  std::unique_ptr<GlyphRenderer> renderer_;
};

TEST_F(GlyphRendering, HiraganaHasCoverageIn65Levels) {
  const GlyphCell a = renderer_->render(0x82A0, 36, 46);  // あ
  // The cell holds width times height levels, stored row by row.
  ASSERT_EQ(a.grey.size(), 36u * 46u);
  EXPECT_GT(coverage(a), 0);
  // Levels run from 0 to 64, which makes 65 steps, and 64 marks full coverage.
  EXPECT_TRUE(std::all_of(a.grey.begin(), a.grey.end(), [](uint8_t v) { return v <= 64; }));
  EXPECT_NE(std::find(a.grey.begin(), a.grey.end(), 64), a.grey.end());  // solid strokes
}

TEST_F(GlyphRendering, BlanksAndNonCharactersAreEmpty) {
  // 0x20 and 0x8140 are blanks; the other codes are expected to have no character to draw.
  for (uint16_t code : {0x20, 0x8140, 0x85FF, 0xA0FF, 0x0000}) {
    const GlyphCell cell = renderer_->render(code, 36, 46);
    EXPECT_EQ(coverage(cell), 0) << std::hex << code;
  }
}

TEST_F(GlyphRendering, YAdjustMovesTheGlyphUpAndTinyCellsStayInside) {
  std::string error;
  auto raised = GlyphRenderer::open(kIpaGothic, 0, {24, false, 4, 0}, error);
  ASSERT_TRUE(raised) << error;
  const GlyphCell low = renderer_->render('A', 36, 46);
  const GlyphCell high = raised->render('A', 36, 46);
  auto first_row = [](const GlyphCell& c) {
    auto it = std::find_if(c.grey.begin(), c.grey.end(), [](uint8_t v) { return v != 0; });
    // The index of the first non-zero level divided by the width gives its row.
    return int(it - c.grey.begin()) / c.width;
  };
  // A y-adjust of 4 moves the glyph up by exactly 4 rows.
  EXPECT_EQ(first_row(low) - first_row(high), 4);
  // Even a 3 by 2 cell gets its full 6 levels, and a 0 by 0 cell gets none.
  EXPECT_EQ(renderer_->render(0x82A0, 3, 2).grey.size(), 6u);
  EXPECT_TRUE(renderer_->render(0x82A0, 0, 0).grey.empty());
}

TEST_F(GlyphRendering, BoldCoversMore) {
  std::string error;
  auto bold = GlyphRenderer::open(kIpaGothic, 0, {24, true, 0, 0}, error);
  ASSERT_TRUE(bold) << error;
  EXPECT_GT(coverage(bold->render(0x82A0, 36, 46)), coverage(renderer_->render(0x82A0, 36, 46)));
}

TEST(GlyphRendererOpen, RefusesMissingFilesAndBadSizes) {
  std::string error;
  EXPECT_FALSE(GlyphRenderer::open("/no/such/font.ttf", 0, {24}, error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
  // A size of zero or below is refused.
  EXPECT_FALSE(GlyphRenderer::open(kIpaGothic, 0, {0}, error));
  EXPECT_FALSE(GlyphRenderer::open(kIpaGothic, 0, {-5}, error));
}

TEST(SjisCodes, MapToUnicode) {
  EXPECT_EQ(sjis_code_to_unicode(0x82A0), U'あ');
  EXPECT_EQ(sjis_code_to_unicode('A'), U'A');
  // A single byte in the upper half maps to half-width katakana.
  EXPECT_EQ(sjis_code_to_unicode(0xB1), U'ｱ');
  EXPECT_EQ(sjis_code_to_unicode(0x8140), U'　');
  EXPECT_EQ(sjis_code_to_unicode(0x817F), 0u);  // 0x7F is no trail byte
}

}  // namespace
}  // namespace zefr
