// The settings read at start: defaults from the parameter file when the store is empty, the
// stored values over them, the game's place in the store, and damaged settings files.
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "platform/text_codec.h"
#include "startup_fixture.h"

namespace zefr::startup_test {
namespace {

// Converts a UTF-8 literal to Shift JIS, so that expected strings match the bytes the engine
// holds.
std::string sjis(std::string_view utf8) {
  return text::utf8_to_sjis_lossy(utf8);
}

// A parameter file with distinct values in every byte that gives a default.
ParamFile game_with_defaults() {
  // The texts at 192 and 208 become param_text[0] and [1]. Byte 518 gives the font size and byte
  // 1544 gives G67.
  ParamFile f = small_game();
  f.text(192, "Hero");
  f.text(208, "Second");
  f.u8(518, 20);   // font size
  f.u8(1544, 90);  // G67
  // Gives the 14 bytes from 1568 the values 1 to 14, all different, so that a default read from
  // the wrong byte shows up as a wrong number.
  for (size_t i = 0; i < 14; ++i) f.u8(1568 + i, uint8_t(1 + i));
  return f;
}

class StartupSettings : public StartupTest {
 protected:
  // engine_ini and game_ini must be called before this, because the engine is made here. Only
  // load_settings' own stderr output is captured into stderr_, and a non-zero return fails the
  // test with the engine's failure text.
  Engine& load(const ParamFile& f = game_with_defaults()) {
    write_params(f);
    Engine& engine = make_engine();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_settings(engine), 0) << engine.status.failure;
    stderr_ = ::testing::internal::GetCapturedStderr();
    return engine;
  }
};

// The index g selects vars.g, and expected is the value that index must hold after loading.
struct SettingCase {
  int g;  // player setting
  int32_t expected;
};

TEST_F(StartupSettings, EmptyStoreGivesTheDefaults) {
  Engine& e = load();
  const Settings& s = e.settings;
  EXPECT_EQ(s.cfg_scr, 1);       // byte 1568
  EXPECT_EQ(s.sound_global, 7);  // byte 1574
  EXPECT_EQ(s.fs_x, 0);
  EXPECT_EQ(s.fs_y, 0);
  EXPECT_EQ(s.cd_dir, "");
  EXPECT_EQ(s.font_name, "");
  EXPECT_EQ(s.font_size, 20);
  EXPECT_EQ(s.movie_type, 0);
  EXPECT_EQ(s.anim_safe, 3);
  EXPECT_EQ(s.anim_type, 1);
  EXPECT_EQ(s.dbg_editor, sjis("c:\\Program Files\\Hidemaru\\hidemaru.exe /j行数 ファイルパス"));
  EXPECT_EQ(s.dbg_output, 0u);
  EXPECT_FALSE(s.names_differ);
  EXPECT_EQ(e.params.param_text[0], "Hero");
  EXPECT_EQ(e.params.param_text[1], "Second");
  EXPECT_TRUE(s.heart_bitmap.empty());  // the game did not ask for it
  // G67 takes byte 1544's 90, and G52 stays 0; each other entry has its own value from the 1568
  // block.
  const std::vector<SettingCase> player = {{66, 2},  {63, 3},  {54, 4},  {55, 5}, {56, 6},
                                           {57, 7},  {52, 0},  {67, 90}, {48, 9}, {47, 10},
                                           {46, 11}, {69, 12}, {58, 13}, {65, 14}};
  for (const SettingCase& c : player) EXPECT_EQ(e.vars.g[size_t(c.g)], c.expected) << "G" << c.g;
  // A valid parameter file with an empty store must load without a single warning.
  EXPECT_EQ(stderr_, "");
}

// small_game leaves these speed bytes at zero, and the zeros are replaced by the values below
// instead of being kept.
TEST_F(StartupSettings, SpeedsOfZeroCountAsTheirDefaults) {
  ParamFile f = small_game();
  Engine& e = load(f);
  EXPECT_EQ(e.vars.g[69], 127);
  EXPECT_EQ(e.vars.g[58], 100);
}

// Stored values win over the parameter file's defaults. FONT_ADJ=-2 moves the default size 20 to
// 18. SOUND_GLOBAL and MOVIE_TYPE also reach G57 and G52.
TEST_F(StartupSettings, StoredValuesWin) {
  engine_ini("[ZEFR]\ndbg_editor=vi +行数 ファイルパス\ndbg_output=-2147483647\n");
  game_ini("startup-test",
           "[Startup Test]\nCFG_SCR=0\nSOUND_GLOBAL=0\nFS_X=1920\nFS_Y=1080\nCDDir=/media/cd\n"
           "FONT_PRIMITIVE=1\nFONT_NAME=IPAGothic\nFONT_BOLD=1\nFONT_ADJ=-2\nFONT_Y_ADJ=3\n"
           "MOVIE_TYPE=2\nANIM_SAFE=5\n");
  Engine& e = load();
  const Settings& s = e.settings;
  EXPECT_EQ(s.cfg_scr, 0);
  EXPECT_EQ(s.sound_global, 0);
  EXPECT_EQ(e.vars.g[57], 0);
  EXPECT_EQ(s.fs_x, 1920);
  EXPECT_EQ(s.fs_y, 1080);
  EXPECT_EQ(s.cd_dir, "/media/cd");
  EXPECT_EQ(s.font_primitive, 1);
  EXPECT_EQ(s.font_name, "IPAGothic");
  EXPECT_EQ(s.font_bold, 1);
  EXPECT_EQ(s.font_y_adj, 3);
  EXPECT_EQ(s.font_size, 18);
  EXPECT_EQ(s.movie_type, 2);
  EXPECT_EQ(e.vars.g[52], 2);
  EXPECT_EQ(s.anim_safe, 5);
  EXPECT_EQ(s.dbg_editor, sjis("vi +行数 ファイルパス"));
  // Bits 0 and 31: the first switch of the first group and the last single switch.
  EXPECT_EQ(s.dbg_output, 0x80000001u);
  // Collects the indexes of the switches that are on, so the test can compare them as a list.
  std::vector<int> on;
  for (int bit = 0; bit < kDeveloperSwitches; ++bit)
    if (s.developer_switches[size_t(bit)]) on.push_back(bit);
  EXPECT_EQ(on, (std::vector<int>{0, 31}));
}

struct NamesCase {
  const char* name;
  const char* stored;
  bool differ;
};

class HeroNames : public StartupSettings, public ::testing::WithParamInterface<NamesCase> {};

// Only a stored name that differs from its default sets names_differ. A name given for a slot with
// no default, such as NAME4, counts as differing. The default copies at param_text[10] and [11]
// are never overwritten.
TEST_P(HeroNames, DifferentStoredNameSetsTheFlag) {
  game_ini("startup-test", GetParam().stored);
  Engine& e = load();
  EXPECT_EQ(e.settings.names_differ, GetParam().differ);
  EXPECT_EQ(e.params.param_text[10], "Hero");  // the defaults stay
  EXPECT_EQ(e.params.param_text[11], "Second");
}

INSTANTIATE_TEST_SUITE_P(
    Stored, HeroNames,
    ::testing::Values(NamesCase{"None", "", false},
                      NamesCase{"SameAsDefault", "[Startup Test]\nNAME2=Second\n", false},
                      NamesCase{"SecondChanged", "[Startup Test]\nNAME2=Other\n", true},
                      NamesCase{"FourthGiven", "[Startup Test]\nNAME4=Late\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored NAME2 replaces the current second name at param_text[1], while its default copy at [11]
// stays as it was (see HeroNames).
TEST_F(StartupSettings, StoredNameBecomesTheCurrentOne) {
  game_ini("startup-test", "[Startup Test]\nNAME2=Other\n");
  Engine& e = load();
  EXPECT_EQ(e.params.param_text[1], "Other");
}

// With no sub key or section in the parameter file, the first text "startup-test" serves as both
// sub key and game id, and the caption "Startup Test" serves as the section.
TEST_F(StartupSettings, EmptySubKeyAndSectionUseTheFirstTextAndTheCaption) {
  game_ini("startup-test", "[Startup Test]\nFS_X=11\n");
  Engine& e = load();
  EXPECT_EQ(e.settings.sub_key, "startup-test");
  EXPECT_EQ(e.settings.section, "Startup Test");
  EXPECT_EQ(e.settings.game_id, "startup-test");
  EXPECT_EQ(e.settings.fs_x, 11);
}

// The text "Maker/Game 2" at 128 becomes the game id "Maker_Game_2", with '/' and ' ' turned into
// '_'. The settings are then read from section "Config" under that id.
TEST_F(StartupSettings, GivenSubKeyAndSectionNameTheGamePlace) {
  ParamFile f = game_with_defaults();
  f.text(128, "Maker/Game 2");
  f.text(160, "Config");
  game_ini("Maker_Game_2", "[Config]\nFS_X=12\n");
  Engine& e = load(f);
  EXPECT_EQ(e.settings.game_id, "Maker_Game_2");
  EXPECT_EQ(e.settings.fs_x, 12);
}

// Damaged lines are skipped with warnings capped below 15 lines plus a "more lines skipped" note,
// and valid keys after them still load. FS_Y=oops is not a number, so it keeps its default of 0,
// and the damaged engine file leaves dbg_output at 0.
TEST_F(StartupSettings, GarbageLinesAreReportedAndSkipped) {
  std::string garbage = "[ZEFR\n=\n\x01\x02\xff\xfe\nno equals sign\n";
  for (int i = 0; i < 50; ++i) garbage += "junk line " + std::to_string(i) + "\n";
  engine_ini(garbage);
  game_ini("startup-test", "\xff\xfegarbage\n[Startup Test]\nFS_Y=oops\nFS_X=5\n");
  Engine& e = load();
  EXPECT_EQ(e.settings.fs_x, 5);
  EXPECT_EQ(e.settings.fs_y, 0);  // not a number: the default
  EXPECT_EQ(e.settings.dbg_output, 0u);
  EXPECT_NE(stderr_.find("warning"), std::string::npos);
  EXPECT_NE(stderr_.find("more lines skipped"), std::string::npos);  // not one line each
  EXPECT_LT(std::count(stderr_.begin(), stderr_.end(), '\n'), 15);
}

// Setting byte 612 to 1 makes the game ask for the heart picture. Every pixel must be opaque, and
// some pixels, but not all, must be red.
TEST_F(StartupSettings, HeartPictureWhenTheGameAsksForIt) {
  ParamFile f = game_with_defaults();
  f.u8(612, 1);
  Engine& e = load(f);
  const Image& heart = e.settings.heart_bitmap;
  ASSERT_FALSE(heart.empty());
  int red = 0;
  for (const Pixel& p : heart.pixels) {
    EXPECT_EQ(p.a, 255);  // a 24-bit picture: no transparency
    if (p.r > 200) ++red;
  }
  EXPECT_GT(red, 0);
  EXPECT_LT(red, heart.width * heart.height);
}

struct FontCase {
  const char* name;
  uint8_t font;    // byte 516
  uint8_t meiryo;  // byte 517
  bool installed;  // メイリオ is installed
  const char* expected;
};

// Uses TestWithParam without the fixture, because default_font_name needs only the params and a
// list of installed font names.
class DefaultFont : public ::testing::TestWithParam<FontCase> {};

// ＭＳ ゴシック is always in the installed list, and メイリオ is added only when the case says it is
// installed.
TEST_P(DefaultFont, ChosenFromTheGameAndTheInstalledFonts) {
  const FontCase& c = GetParam();
  GameParams params;
  params.param[kParamDefaultFont] = c.font;
  params.param[kParamPreferMeiryo] = c.meiryo;
  std::vector<std::string> installed = {sjis("ＭＳ ゴシック")};
  if (c.installed) installed.push_back(sjis("メイリオ"));
  EXPECT_EQ(default_font_name(params, installed), sjis(c.expected));
}

// Meiryo is chosen only when both bytes are 1 and the font is installed; without it the choice
// falls back to Gothic. A font byte of 2 gives Mincho, the same as 0.
INSTANTIATE_TEST_SUITE_P(Bytes, DefaultFont,
                         ::testing::Values(FontCase{"Mincho", 0, 0, true, "ＭＳ 明朝"},
                                           FontCase{"Gothic", 1, 0, true, "ＭＳ ゴシック"},
                                           FontCase{"Meiryo", 1, 1, true, "メイリオ"},
                                           FontCase{"MeiryoMissing", 1, 1, false, "ＭＳ ゴシック"},
                                           FontCase{"OtherValue", 2, 0, false, "ＭＳ 明朝"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zefr::startup_test
