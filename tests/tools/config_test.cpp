/*
 * dump_config turns a game parameter file into text lines of offset, field name and readable
 * value. build_config parses such text back into bytes, and refuses a bad text with a line number
 * and an emptied output. Round trips are checked on random bytes of many lengths and on awkward
 * text fields, and the dump format and hand-written texts are checked through decode_game_params,
 * along with each refusal message. The last tests run zfr config dump and build through the
 * ZfrCommand fixture, whose standard output and error land in the stdout and stderr files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "state/game_params.h"
#include "zfr/config_text.h"
#include "zfr_command.h"

namespace zfr {
namespace {

// A fixed seed makes each length's bytes repeatable, and uint8_t keeps the low byte of each draw.
std::vector<uint8_t> random_bytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (uint8_t& b : out) b = uint8_t(rng());
  return out;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Fails the test with the error's line and message if the text is refused, and returns the bytes
// either way.
std::vector<uint8_t> build_ok(std::string_view text) {
  std::vector<uint8_t> out;
  ConfigError error;
  EXPECT_TRUE(build_config(text, out, error)) << error.line << ": " << error.message;
  return out;
}

class ConfigRoundTrip : public testing::TestWithParam<size_t> {};

TEST_P(ConfigRoundTrip, DumpThenBuildGivesTheSameBytes) {
  // Seeding with the length plus 1 gives each length its own bytes.
  std::vector<uint8_t> file = random_bytes(GetParam(), uint32_t(GetParam()) + 1);
  EXPECT_EQ(build_ok(dump_config(file)), file);
}

// The lengths include empty, both sides of 600 and of 4096 (the size a text without length
// builds), and a long tail past 4096.
INSTANTIATE_TEST_SUITE_P(Lengths, ConfigRoundTrip,
                         testing::Values(0, 1, 199, 600, 601, 4095, 4096, 4097, 65537));

// Text fields must come back exactly even where their bytes are not plain text, so dump must write
// them in a form that build reads back unchanged.
TEST(ConfigRoundTrip, TextsWithShiftJisQuotesAndCutCharactersRoundTrip) {
  std::vector<uint8_t> file(4096, 0);
  auto put = [&](size_t at, std::string_view s) { std::copy(s.begin(), s.end(), &file[at]); };
  put(64, "\x83\x66\x83\x82 \"q\" \\ #x");  // デモ "q" \ #x
  put(128, "\x87\x90\x81\xe0");             // two codes of the same character
  put(160, "ab\0cd");                       // bytes after the terminator
  put(192, "\xb1\xb2");                     // half-width katakana
  file[192 + 15] = 0x82;                    // a lead byte cut by the field's end
  put(1024, "\xff\x01\x7f");
  EXPECT_EQ(build_ok(dump_config(file)), file);
}

// Bytes 512 and 513 hold 0x20 and 0x03, read as 0x20 + 0x03 * 256 = 800. Fields past a 600-byte
// length still show as zero, offsets are padded to four places and unused bytes show as hex. The
// 600-byte file has no tail line, while the 4100-byte one does.
TEST(ConfigDump, ShowsFieldsByOffsetAndNameWithReadableValues) {
  std::vector<uint8_t> file(600, 0);
  file[64] = 0x83, file[65] = 0x66, file[66] = 0x83, file[67] = 0x82;  // デモ
  file[512] = 0x20, file[513] = 0x03;                                  // 800
  file[520] = 9;
  file[448] = 0xAB;
  std::string text = dump_config(file);
  EXPECT_NE(text.find("\nlength = 600 "), std::string::npos);
  EXPECT_NE(text.find("\n  64 window_caption = \"デモ\" "), std::string::npos);
  EXPECT_NE(text.find("\n 512 screen_width = 800 "), std::string::npos);
  EXPECT_NE(text.find("\n 520 screen_size_code = 9 "), std::string::npos);
  EXPECT_NE(text.find("\n 448 unused_448 = ab "), std::string::npos);
  EXPECT_NE(text.find("\n1824 param_183 = 0x00000000 "), std::string::npos);
  EXPECT_NE(text.find("\n 736 rect_72 = 0, 0, 0, 0 "), std::string::npos);
  EXPECT_NE(text.find("# window-resize mode"), std::string::npos);
  EXPECT_EQ(text.find("tail ="), std::string::npos);
  EXPECT_NE(dump_config(std::vector<uint8_t>(4100, 1)).find("\ntail = 01010101 "),
            std::string::npos);
}

// This text gives seventeen nonzero bytes: 4 for the caption, 2 each for 960 and 544, 1 for code
// 9, 3 for 0xFFFFFF, 1 for each of the four rect numbers, and the single byte 0xFE for -2. The
// explicit offset 512, CRLF, missing spaces and comments are all accepted.
TEST(ConfigBuild, ASmallHandWrittenTextLeavesEverythingElseZero) {
  std::vector<uint8_t> file = build_ok(
      "# demo\n"
      "window_caption = \"デモ\"\r\n"
      "\n"
      "512 screen_width = 960   # a comment\n"
      "screen_height=544\n"
      "screen_size_code = 9\n"
      "param_183 = 0xFFFFFF\n"
      "rect_5 = 10, 20, 110, 70\n"
      "face_field_3 = -2\n");
  ASSERT_EQ(file.size(), 4096u);
  zefr::GameParams gp = zefr::decode_game_params(file);
  EXPECT_EQ(gp.window_caption, "\x83\x66\x83\x82");
  EXPECT_EQ(gp.screen_width, 960);
  EXPECT_EQ(gp.screen_height, 544);
  EXPECT_EQ(gp.param[183], 0xFFFFFF);
  EXPECT_TRUE(gp.rect[5].valid);
  // rect_5 = 10, 20, 110, 70 gives a width of 110 - 10 = 100, and face_field_3 lands in
  // face_fields[2].
  EXPECT_EQ(gp.rect[5].width(), 100);
  EXPECT_EQ(gp.face_fields[2], -2);
  size_t nonzero = 0;
  for (uint8_t b : file) nonzero += b != 0;
  EXPECT_EQ(nonzero, 4u + 2 + 2 + 1 + 3 + 4 + 1);
}

TEST(ConfigBuild, TextLengthCountsShiftJisBytes) {
  // 16 characters are 48 bytes of UTF-8 but exactly the 32 bytes of the field in Shift-JIS.
  std::vector<uint8_t> file = build_ok("settings_section = \"" + repeat("あ", 16) + "\"\n");
  EXPECT_EQ(zefr::decode_game_params(file).settings_section, repeat("\x82\xa0", 16));
}

TEST(ConfigBuild, LengthCutsAndExtendsTheFile) {
  // length = 0 builds an empty file, and a tail shorter than the bytes past 4096 is filled out
  // with zeros.
  EXPECT_EQ(build_ok("length = 0\n"), std::vector<uint8_t>());
  std::vector<uint8_t> longer = build_ok("length = 4100\ntail = 0102\n");
  ASSERT_EQ(longer.size(), 4100u);
  EXPECT_EQ(longer[4096], 1);
  EXPECT_EQ(longer[4097], 2);
  EXPECT_EQ(longer[4099], 0);
  // A field that straddles the end may be set as long as its bytes past the end are zero.
  std::vector<uint8_t> cut = build_ok("length = 513\nscreen_width = 200\n");
  ASSERT_EQ(cut.size(), 513u);
  // Below length 513 only the low byte of 200 fits, which is allowed because its high byte is
  // zero.
  EXPECT_EQ(cut[512], 200);
}

struct Refusal {
  std::string text;
  int line;
  std::string message;  // a part of the message
};

class ConfigRefusal : public testing::TestWithParam<Refusal> {};

// out starts non-empty, so the empty check shows that a refusal clears it.
TEST_P(ConfigRefusal, NamesTheLineAndWritesNothing) {
  const Refusal& r = GetParam();
  std::vector<uint8_t> out = {1, 2, 3};
  ConfigError error;
  EXPECT_FALSE(build_config(r.text, out, error));
  EXPECT_EQ(error.line, r.line) << error.message;
  EXPECT_NE(error.message.find(r.message), std::string::npos) << error.message;
  EXPECT_TRUE(out.empty());
}

// Line numbers count blank and comment lines, and field names are case-sensitive. A field past the
// length is reported on its own line, whichever of the two comes first. A tail may fill less than
// the bytes past 4096 but not more, and it needs a length above 4096 at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigRefusal,
    testing::Values(Refusal{"# x\nscreen_widht = 1\n", 2, "unknown field 'screen_widht'"},
                    Refusal{"param_14 = 256\n", 1, "out of range (0 to 255)"},
                    Refusal{"param_14 = -1\n", 1, "out of range"},
                    Refusal{"\n\nparam_17 = 32768\n", 3, "out of range (-32768 to 32767)"},
                    Refusal{"face_field_3 = -129\n", 1, "out of range"},
                    Refusal{"param_183 = 0x100000000\n", 1, "out of range"},
                    Refusal{"music_track_1 = ten\n", 1, "'ten' is not a number"},
                    Refusal{"rect_0 = 1, 2, 3\n", 1, "four numbers"},
                    Refusal{"rect_0 = 1, 2, 3, 99999\n", 1, "out of range"},
                    Refusal{"window_caption = \"" + std::string(65, 'a') + "\"\n", 1,
                            "65 bytes in Shift-JIS, the field holds 64"},
                    Refusal{"settings_section = \"" + repeat("あ", 17) + "\"\n", 1,
                            "34 bytes in Shift-JIS, the field holds 32"},
                    Refusal{"window_caption = \"\xf0\x9f\x98\x80\"\n", 1, "Shift-JIS can hold"},
                    Refusal{"window_caption = \"a\\qb\"\n", 1, "unknown escape"},
                    Refusal{"window_caption = unquoted\n", 1, "double quotes"},
                    Refusal{"window_caption = \"open\n", 1, "double quotes"},
                    Refusal{"unused_448 = abc\n", 1, "pairs of hex digits"},
                    Refusal{"unused_620 = 001122\n", 1, "too many bytes"},
                    Refusal{"513 screen_width = 1\n", 1, "screen_width is at offset 512, not 513"},
                    Refusal{"screen_width = 1\nscreen_width = 2\n", 2,
                            "set twice (first on line 1)"},
                    Refusal{"screen_width 800\n", 1, "expected [OFFSET] NAME = VALUE"},
                    Refusal{"Screen_Width = 800\n", 1, "unknown field 'Screen_Width'"},
                    Refusal{"length = 600\nrect_72 = 1, 2, 3, 4\n", 2, "lies past the end"},
                    Refusal{"rect_72 = 1, 2, 3, 4\nlength = 600\n", 1, "lies past the end"},
                    Refusal{"length = 99999999999\n", 1, "length must be"},
                    Refusal{"length = -1\n", 1, "length must be"},
                    Refusal{"tail = 01\n", 1, "tail holds 1 bytes"},
                    Refusal{"length = 4097\ntail = 0102\n", 2, "tail holds 2 bytes"},
                    Refusal{"4096 length = 4096\n", 1, "takes no offset"}));

// The command itself, run as a user would.
class ConfigCommand : public tools_test::ZfrCommand {};

// 4099 random bytes go through dump into the stdout file, which is renamed so the next run does
// not overwrite it, and then back through build.
TEST_F(ConfigCommand, DumpAndBuildRoundTripThroughFiles) {
  std::vector<uint8_t> file = random_bytes(4099, 5);
  write(path("in.zfr"), std::string_view(reinterpret_cast<char*>(file.data()), file.size()));
  ASSERT_EQ(run("config dump " + path("in.zfr")), 0) << read(path("stderr"));
  std::filesystem::rename(path("stdout"), path("text"));
  ASSERT_EQ(run("config build " + path("text") + " " + path("out.zfr")), 0) << read(path("stderr"));
  EXPECT_EQ(read(path("out.zfr")), read(path("in.zfr")));
}

// The message reads FILE:LINE: field: value, followed by the allowed range, and no output file is
// made.
TEST_F(ConfigCommand, ARefusedTextReportsFileAndLineAndWritesNothing) {
  write(path("bad.txt"), "screen_width = 800\nparam_14 = 300\n");
  EXPECT_EQ(run("config build " + path("bad.txt") + " " + path("out.zfr")), 1);
  EXPECT_EQ(read(path("stderr")),
            path("bad.txt") + ":2: param_14: 300 is out of range (0 to 255)\n");
  EXPECT_FALSE(std::filesystem::exists(path("out.zfr")));
}

// Each failure exits 1, and an unknown subcommand prints usage.
TEST_F(ConfigCommand, MissingFilesAndBadArgumentsFailWithOneLine) {
  EXPECT_EQ(run("config dump " + path("none.zfr")), 1);
  EXPECT_EQ(read(path("stderr")).rfind("zfr: config: ", 0), 0u) << read(path("stderr"));
  EXPECT_EQ(run("config build " + path("none.txt") + " " + path("out.zfr")), 1);
  EXPECT_FALSE(std::filesystem::exists(path("out.zfr")));
  EXPECT_EQ(run("config frobnicate x"), 1);
  EXPECT_NE(read(path("stderr")).find("usage"), std::string::npos);
}

}  // namespace
}  // namespace zfr
