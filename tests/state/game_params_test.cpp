/*
 * Tests decode_game_params and load_game_params against parameter files built in memory.
 * ConfigBytes fills a zeroed buffer of kGameParamsReadSize bytes at chosen offsets and decodes it,
 * and the field table from game_param_fields is checked to tile that buffer exactly. The decode
 * tests pin down screen sizes chosen by a size code, percentages scaled by the screen size,
 * rectangle validity rules, text field limits, the signedness of each number and the defaults that
 * replace zero. The load tests write a real _CONFIG.ZFR into a temporary game directory.
 */
#include "state/game_params.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "state/game_params_layout.h"

namespace zefr {
namespace {

// A parameter file under construction, little-endian like the real thing.
struct ConfigBytes {
  // Starts as all zeros, so any offset a test does not set reads as zero, the same as what the
  // decoder gives for the missing tail of a short file.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kGameParamsReadSize, 0);

  // Each setter writes through at(), so an offset past the buffer throws std::out_of_range instead
  // of growing the file; each returns *this so calls chain.
  ConfigBytes& u8(size_t at, uint8_t v) {
    bytes.at(at) = v;
    return *this;
  }
  // Low byte first: -2 is 0xFFFE and is stored as FE at at and FF at at + 1.
  ConfigBytes& i16(size_t at, int16_t v) {
    bytes.at(at) = uint8_t(v);
    bytes.at(at + 1) = uint8_t(uint16_t(v) >> 8);
    return *this;
  }
  ConfigBytes& u32(size_t at, uint32_t v) {
    // Byte i holds bits 8i to 8i + 7, so 0xFF123456 is stored as 56 34 12 FF.
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(v >> (8 * i));
    return *this;
  }
  ConfigBytes& rect(size_t at, int16_t l, int16_t t, int16_t r, int16_t b) {
    // Four consecutive int16 values in the order left, top, right, bottom, eight bytes in all; the
    // rectangle tests rely on this order.
    return i16(at, l).i16(at + 2, t).i16(at + 4, r).i16(at + 6, b);
  }
  ConfigBytes& text(size_t at, std::string_view s) {
    // Copies the bytes with no terminating zero; the zero-filled buffer ends the text unless the
    // string fills its whole field.
    std::copy(s.begin(), s.end(), bytes.begin() + at);
    return *this;
  }
  GameParams decode() const { return decode_game_params(bytes); }
};

// Seeding mt19937 makes every run see the same bytes; each byte is the low eight bits of one draw.
std::vector<uint8_t> random_bytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (uint8_t& b : out) b = uint8_t(rng());
  return out;
}

// Indices of the rectangles the decoder marked valid, in ascending order, for comparing with an
// expected list.
std::vector<int> valid_rects(const GameParams& gp) {
  std::vector<int> valid;
  for (int i = 0; i < kLayoutRectCount; ++i)
    if (gp.rect[i].valid) valid.push_back(i);
  return valid;
}

// Everything the decoder produces, compared field by field.
void expect_same(const GameParams& a, const GameParams& b) {
  EXPECT_EQ(a.param, b.param);
  EXPECT_EQ(a.param_text, b.param_text);
  for (int i = 0; i < kLayoutRectCount; ++i) {
    EXPECT_EQ(a.rect[i].left, b.rect[i].left) << i;
    EXPECT_EQ(a.rect[i].top, b.rect[i].top) << i;
    EXPECT_EQ(a.rect[i].right, b.rect[i].right) << i;
    EXPECT_EQ(a.rect[i].bottom, b.rect[i].bottom) << i;
    EXPECT_EQ(a.rect[i].valid, b.rect[i].valid) << i;
  }
  EXPECT_EQ(a.window_caption, b.window_caption);
  EXPECT_EQ(a.settings_sub_key, b.settings_sub_key);
  EXPECT_EQ(a.screen_width, b.screen_width);
  EXPECT_EQ(a.screen_height, b.screen_height);
  EXPECT_EQ(a.music_track_values, b.music_track_values);
  EXPECT_EQ(a.sound_channel_values, b.sound_channel_values);
  EXPECT_EQ(a.rect_code, b.rect_code);
  EXPECT_EQ(a.linked_variable, b.linked_variable);
}

TEST(GameParamsLayout, CoversTheReadBufferInOrderWithUniqueNames) {
  const auto& fields = game_param_fields();
  // at tracks where the next field must start; each field must begin exactly where the previous
  // one ended, so gaps and overlaps both fail.
  size_t at = 0;
  std::set<std::string> names;
  for (const ParamField& f : fields) {
    EXPECT_EQ(f.offset, at) << f.name;
    EXPECT_GT(f.size, 0) << f.name;
    EXPECT_TRUE(names.insert(f.name).second) << "duplicate " << f.name;
    // The lookup must return the table entry itself, not an equal copy, so the pointers are
    // compared.
    EXPECT_EQ(find_game_param_field(f.name), &f);
    at = f.offset + f.size;
  }
  // After the last field the running end must equal the read size, so the table covers every byte
  // read.
  EXPECT_EQ(at, kGameParamsReadSize);
  EXPECT_EQ(find_game_param_field("no_such_field"), nullptr);
}

TEST(GameParamsLayout, EveryRectangleAndNumberedParameterHasOneSource) {
  std::set<int> rects, params;
  for (const ParamField& f : game_param_fields()) {
    if (f.target == FieldTarget::Rect) EXPECT_TRUE(rects.insert(f.index).second) << f.name;
    if (f.target == FieldTarget::Param) EXPECT_TRUE(params.insert(f.index).second) << f.name;
  }
  // The sum is 102 rectangles, each with exactly one source field; the insert check above catches
  // any rectangle fed twice.
  EXPECT_EQ(rects.size(), 32u + 2 + 1 + 16 + 16 + 7 + 7 + 1 + 9 + 2 + 2 + 7);
  EXPECT_TRUE(params.count(14) && params.count(95) && params.count(293) && params.count(245));
}

TEST(GameParamsDecode, EmptyFileGivesZerosAndTheStatedDefaults) {
  // An empty span stands for a zero-length file: every byte reads as zero before the defaults are
  // applied.
  GameParams gp = decode_game_params({});
  EXPECT_EQ(gp.screen_width, 640);  // size code 0
  EXPECT_EQ(gp.screen_height, 480);
  EXPECT_EQ(gp.message_value_a, 10);
  EXPECT_EQ(gp.message_value_b, 7);
  EXPECT_EQ(gp.param[kParamDefaultAutoSpeed], 127);
  EXPECT_EQ(gp.param[kParamDefaultTextSpeed], 100);
  for (int32_t v : gp.sound_channel_values) EXPECT_EQ(v, 256);
  for (int n = 0; n < kParamCount; ++n)
    if (n != kParamDefaultAutoSpeed && n != kParamDefaultTextSpeed) EXPECT_EQ(gp.param[n], 0) << n;
  // Only rectangles 71 and 72 come out valid from an all-zero file, by the rules RectValidity
  // tests.
  EXPECT_EQ(valid_rects(gp), (std::vector<int>{71, 72}));
  EXPECT_TRUE(gp.window_caption.empty());
}

TEST(GameParamsDecode, ShortFileReadsAsZeroPadded) {
  std::vector<uint8_t> full = random_bytes(kGameParamsReadSize, 7);
  // padded holds the first 600 random bytes and then zeros up to the read size, which is what a
  // 600-byte file should decode to.
  std::vector<uint8_t> padded(full.begin(), full.begin() + 600);
  padded.resize(kGameParamsReadSize, 0);
  GameParams cut = decode_game_params(std::span(full).first(600));
  expect_same(cut, decode_game_params(padded));
  EXPECT_EQ(valid_rects(cut), (std::vector<int>{71, 72}));
  // The text colours begin at byte 1824, past the 600 bytes kept, so they all read as zero.
  for (int n = 183; n <= 190; ++n) EXPECT_EQ(cut.param[n], 0) << "text colour " << n;
}

TEST(GameParamsDecode, BytesAfterTheReadSizeAreIgnored) {
  // 10 << 20 is 10 MiB of random data; decoding it must equal decoding only its first
  // kGameParamsReadSize bytes.
  std::vector<uint8_t> big = random_bytes(10 << 20, 11);
  expect_same(decode_game_params(big),
              decode_game_params(std::span(big).first(kGameParamsReadSize)));
}

struct SizeCodeCase {
  uint8_t code;
  int16_t width, height;  // bytes 512 and 514
  int32_t expect_width, expect_height;
};

class ScreenSizeCode : public testing::TestWithParam<SizeCodeCase> {};

TEST_P(ScreenSizeCode, SetsOrKeepsTheStoredSize) {
  const SizeCodeCase& c = GetParam();
  GameParams gp = ConfigBytes().i16(512, c.width).i16(514, c.height).u8(520, c.code).decode();
  EXPECT_EQ(gp.screen_width, c.expect_width);
  EXPECT_EQ(gp.screen_height, c.expect_height);
  EXPECT_EQ(gp.screen_size_code, c.code);
}

// Codes 0 to 3 force 640x480, 800x600, 1024x768 and 1280x720 whatever bytes 512 and 514 hold. Any
// other code, here 4, 7 and 255, keeps the stored pair, even negative values such as -1 and -2.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScreenSizeCode,
    testing::Values(SizeCodeCase{0, 999, 999, 640, 480}, SizeCodeCase{1, 320, 240, 800, 600},
                    SizeCodeCase{2, 0, 0, 1024, 768}, SizeCodeCase{3, 5, 5, 1280, 720},
                    SizeCodeCase{4, 960, 544, 960, 544}, SizeCodeCase{7, 320, 240, 320, 240},
                    SizeCodeCase{255, -1, -2, -1, -2}));

struct BaselineCase {
  uint8_t code;  // screen size code giving H
  uint8_t byte554;
  int32_t expect;
};

class SpriteBaseline : public testing::TestWithParam<BaselineCase> {};

TEST_P(SpriteBaseline, IsPercentOfTheScreenHeight) {
  const BaselineCase& c = GetParam();
  GameParams gp = ConfigBytes().u8(520, c.code).u8(554, c.byte554).decode();
  EXPECT_EQ(gp.param[kParamSpriteBaseline], c.expect);
}

// The baseline is H * byte554 / 100, rounded down. Code 3 gives H = 720, so 80 yields 576. Code 0
// with 1 gives 480 * 1 / 100 = 4.8, stored as 4. 768 * 255 / 100 = 1958.4 shows that values above
// 100 percent are accepted.
INSTANTIATE_TEST_SUITE_P(Bytes, SpriteBaseline,
                         testing::Values(BaselineCase{3, 80, 576}, BaselineCase{0, 50, 240},
                                         BaselineCase{1, 0, 0}, BaselineCase{2, 255, 1958},
                                         BaselineCase{0, 1, 4}));

struct LineUpCase {
  uint8_t source;  // byte 704
  int16_t centre;
  uint8_t code;  // screen size code giving W
  int32_t expect;
};

class LineUpCentres : public testing::TestWithParam<LineUpCase> {};

// The source at byte 704 goes to its parameter unchanged; the fifteen centres are int16 values
// starting at byte 706, two bytes apart.
TEST_P(LineUpCentres, ArePercentOfTheWidthOnlyForSourceOne) {
  const LineUpCase& c = GetParam();
  ConfigBytes file;
  file.u8(520, c.code).u8(704, c.source);
  for (int i = 0; i < 15; ++i) file.i16(706 + 2 * i, c.centre);
  GameParams gp = file.decode();
  EXPECT_EQ(gp.param[kParamLineUpSource], c.source);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(gp.param[kParamLineUpCentre1 + i], c.expect) << i;
}

// With source 1 each centre becomes W * centre / 100: 1280 * 50 / 100 = 640, 1024 * 33 / 100 =
// 337.92 truncated to 337, and 800 * -10 / 100 = -80. Sources 0, 2 and 255 keep the raw centre,
// even 400.
INSTANTIATE_TEST_SUITE_P(Sources, LineUpCentres,
                         testing::Values(LineUpCase{1, 50, 3, 640}, LineUpCase{1, 33, 2, 337},
                                         LineUpCase{1, -10, 1, -80}, LineUpCase{0, 50, 3, 50},
                                         LineUpCase{2, 50, 3, 50}, LineUpCase{255, 400, 1, 400}));

struct RectCase {
  const char* what;
  // Each case carries its own file, built when the values list is built.
  ConfigBytes file;
  int rect;
  bool valid;
};

class RectValidity : public testing::TestWithParam<RectCase> {};

TEST_P(RectValidity, FollowsTheRectanglesRule) {
  const RectCase& c = GetParam();
  EXPECT_EQ(c.file.decode().rect[c.rect].valid, c.valid) << c.what;
}

// Plain rectangles, 0 to 31 at 760 + 8i and others such as 82, 81 and 70, are valid with all four
// coordinates above zero and not with one zero or negative. 72 is valid all zero or all -1, and 71
// all zero. 230 at 744 needs a negative left. 275, 228, 231 and 239 are valid from a positive left
// alone, while a negative left makes 275 invalid. 32 and 47 need a non-empty code in the four
// bytes before them, and 49 a non-zero linked variable. 232 follows 231 and is invalid on its own.
INSTANTIATE_TEST_SUITE_P(
    Rules, RectValidity,
    testing::Values(
        RectCase{"plain, all positive", ConfigBytes().rect(760, 1, 2, 3, 4), 0, true},
        RectCase{"plain, one zero", ConfigBytes().rect(760 + 8 * 31, 1, 2, 0, 4), 31, false},
        RectCase{"plain, one negative", ConfigBytes().rect(1352, 1, -2, 3, 4), 82, false},
        RectCase{"72 all zero", ConfigBytes(), 72, true},
        RectCase{"72 negative", ConfigBytes().rect(736, -1, -1, -1, -1), 72, true},
        RectCase{"71 all zero", ConfigBytes(), 71, true},
        RectCase{"230 negative left", ConfigBytes().rect(744, -5, 0, 0, 0), 230, true},
        RectCase{"230 zero left", ConfigBytes().rect(744, 0, 5, 5, 5), 230, false},
        RectCase{"275 positive left", ConfigBytes().rect(1464, 1, 0, 0, 0), 275, true},
        RectCase{"275 negative left", ConfigBytes().rect(1464, -1, 5, 5, 5), 275, false},
        RectCase{"32 with code", ConfigBytes().text(1024, "ab").rect(1028, 1, 1, 2, 2), 32, true},
        RectCase{"32 without code", ConfigBytes().rect(1028, 1, 1, 2, 2), 32, false},
        RectCase{"47 with code", ConfigBytes().text(1204, "Q").rect(1208, 1, 1, 2, 2), 47, true},
        RectCase{"49 with variable", ConfigBytes().i16(1216, 5).rect(1226, 1, 1, 2, 2), 49, true},
        RectCase{"49 without variable", ConfigBytes().rect(1226, 1, 1, 2, 2), 49, false},
        RectCase{"63 with variable",
                 ConfigBytes().i16(1216 + 3 * 34, 9).rect(1216 + 3 * 34 + 26, 1, 1, 2, 2), 63,
                 true},
        RectCase{"231 left set", ConfigBytes().rect(1888, 1, 0, 0, 0), 231, true},
        RectCase{"232 through 231", ConfigBytes().rect(1888, 1, 0, 0, 0), 232, true},
        RectCase{"232 alone", ConfigBytes().rect(1896, 1, 1, 1, 1), 232, false},
        RectCase{"239 left set", ConfigBytes().rect(1952, 3, 0, 0, 0), 239, true},
        RectCase{"228 left set", ConfigBytes().rect(1776, 3, 0, 0, 0), 228, true},
        RectCase{"81 all positive", ConfigBytes().rect(1664, 1, 1, 1, 1), 81, true},
        RectCase{"70 all positive", ConfigBytes().rect(1456, 1, 1, 1, 1), 70, true}));

TEST(GameParamsDecode, RectanglesKeepTheirValuesAndGeometry) {
  // Rectangle 5 lies at 760 + 8 * 5. Width is right - left and height is bottom - top, so 110 - 10
  // = 100 and 70 - 20 = 50; a freshly decoded rectangle has state 0.
  GameParams gp = ConfigBytes().rect(760 + 8 * 5, 10, 20, 110, 70).decode();
  const LayoutRect& r = gp.rect[5];
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.width(), 100);
  EXPECT_EQ(r.height(), 50);
  EXPECT_EQ(r.state, 0);
}

TEST(GameParamsDecode, CodesAreUpperCasedWithoutTouchingDoubleByteCharacters) {
  // 0x83 0x61 is katakana "ャ"; its trail byte 'a' must stay.
  GameParams gp = ConfigBytes().text(1024, "ab").text(1036, "\x83\x61x").decode();
  // Codes are four-byte fields 12 bytes apart, at 1024 and 1036, each just ahead of its rectangle.
  EXPECT_EQ(gp.rect_code[0], "AB");
  EXPECT_EQ(gp.rect_code[1], "\x83\x61X");
}

TEST(GameParamsDecode, TextsStopAtZeroOrAtTheirFieldsEnd) {
  GameParams gp = ConfigBytes()
                      .text(0, "default")
                      .text(64, std::string(64, 'C'))
                      .text(128, std::string(32, 'K'))
                      .text(160, std::string_view("sec\0tion", 8))
                      .text(192, "\x8e\x9f\x98\x59")  // 次郎
                      .text(192 + 48, std::string(16, 'N'))
                      .decode();
  EXPECT_EQ(gp.default_sub_key, "default");
  // The 64-byte caption at 64 and the 32-byte sub-key at 128 fill their fields and come back
  // whole, stopping at the field end instead of running into the next field.
  EXPECT_EQ(gp.window_caption, std::string(64, 'C'));
  EXPECT_EQ(gp.settings_sub_key, std::string(32, 'K'));
  // The embedded zero ends the section, so "tion" is dropped.
  EXPECT_EQ(gp.settings_section, "sec");
  // Parameter texts are 16-byte fields starting at 192; texts 0 and 10 read the same bytes, as do
  // texts 3 and 13.
  EXPECT_EQ(gp.param_text[0], "\x8e\x9f\x98\x59");
  EXPECT_EQ(gp.param_text[10], "\x8e\x9f\x98\x59");
  EXPECT_EQ(gp.param_text[3], std::string(16, 'N'));
  EXPECT_EQ(gp.param_text[13], std::string(16, 'N'));
  // Text 4 was never written, so its zero bytes give an empty string.
  EXPECT_TRUE(gp.param_text[4].empty());
}

TEST(GameParamsDecode, EmptySubKeyAndSectionFallBackToTheFirstTwoTexts) {
  GameParams fallback = ConfigBytes().text(0, "Corvane\\Demo").text(64, "Demo").decode();
  // With the sub-key at 128 and the section at 160 left empty, sub_key() and section() return the
  // texts at 0 and 64 instead.
  EXPECT_EQ(fallback.sub_key(), "Corvane\\Demo");
  EXPECT_EQ(fallback.section(), "Demo");
  GameParams own =
      ConfigBytes().text(0, "x").text(64, "y").text(128, "Key").text(160, "Sec").decode();
  EXPECT_EQ(own.sub_key(), "Key");
  EXPECT_EQ(own.section(), "Sec");
}

TEST(GameParamsDecode, SingleBytesThatFeedTwoParameters) {
  // Byte 588 feeds parameters 85 and 94, and byte 1759 feeds parameters 171 and 172.
  GameParams gp = ConfigBytes().u8(588, 3).u8(1759, 9).decode();
  EXPECT_EQ(gp.param[85], 3);
  EXPECT_EQ(gp.param[94], 3);
  EXPECT_EQ(gp.param[171], 9);
  EXPECT_EQ(gp.param[172], 9);
}

TEST(GameParamsDecode, InterleavedSaveScreenValuesLandInTheirOrder) {
  ConfigBytes file;
  for (int i = 0; i < 6; ++i) file.i16(1744 + 2 * i, int16_t(100 + i));
  GameParams gp = file.decode();
  // The six int16 values from byte 1744 land in this interleaved order: the first in 164, the
  // second in 167, and so on.
  const int order[] = {164, 167, 165, 168, 166, 169};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gp.param[order[i]], 100 + i) << order[i];
}

TEST(GameParamsDecode, ZeroDefaultsApplyOnlyToZero) {
  ConfigBytes file;
  // Bytes 584 and 585 default to 10 and 7, bytes 1579 and 1580 to 127 and 100, and the sixteen
  // sound channel bytes 1584 to 1599 to 256, but only when they are zero. Non-zero values such as
  // 1, 3, 9, 200 and 255 pass through.
  file.u8(584, 3).u8(585, 255).u8(1579, 1).u8(1580, 200).u8(1584, 9).u8(1599, 1);
  GameParams gp = file.decode();
  EXPECT_EQ(gp.message_value_a, 3);
  EXPECT_EQ(gp.message_value_b, 255);
  EXPECT_EQ(gp.param[kParamDefaultAutoSpeed], 1);
  EXPECT_EQ(gp.param[kParamDefaultTextSpeed], 200);
  EXPECT_EQ(gp.sound_channel_values[0], 9);
  // Channel 1 at byte 1585 was left zero, so it takes the 256 default.
  EXPECT_EQ(gp.sound_channel_values[1], 256);
  EXPECT_EQ(gp.sound_channel_values[15], 1);
}

TEST(GameParamsDecode, NumbersKeepTheirSignednessAndWidth) {
  ConfigBytes file;
  file.i16(528, -2)                 // param 17, i16
      .u8(516, 200)                 // param 14, u8
      .u8(557, 0xFE)                // face field 3, signed byte
      .u8(555, 0xFE)                // face field 1, unsigned byte
      .i16(384 + 62, int16_t(-1))   // music track 32, u16
      .u32(1824, 0xFF123456)        // text colour, 32-bit
      .u32(1824 + 28, 0x00FFFFFF)   // last text colour
      .i16(1216 + 34, int16_t(-3))  // linked variable 2, u16
      .i16(624 + 60, 7)             // button 16 x
      .i16(626 + 60, 8)             // button 16 y
      .u8(2047, 42)                 // param 245
      .u8(527, 2)                   // window-resize mode
      .i16(1464, 0x0305);           // rect 275 left; its first byte is the sound switch
  GameParams gp = file.decode();
  EXPECT_EQ(gp.param[17], -2);
  EXPECT_EQ(gp.param[14], 200);
  // 0xFE read signed is -2 and read unsigned is 254, so field 3 is a signed byte and field 1 an
  // unsigned one.
  EXPECT_EQ(gp.face_fields[2], -2);
  EXPECT_EQ(gp.face_fields[0], 254);
  // -1 stored as 0xFFFF and read as unsigned 16 bits gives 65535; -3 below gives 65533 the same
  // way.
  EXPECT_EQ(gp.music_track_values[31], 65535);
  // The colour keeps its 32-bit pattern in an int32_t, so it is compared after converting back to
  // uint32_t.
  EXPECT_EQ(uint32_t(gp.param[183]), 0xFF123456u);
  EXPECT_EQ(gp.param[190], 0x00FFFFFF);
  EXPECT_EQ(gp.linked_variable[1], 65533);
  EXPECT_EQ(gp.param[68], 7);
  EXPECT_EQ(gp.param[84], 8);
  EXPECT_EQ(gp.param[245], 42);
  EXPECT_EQ(gp.window_resize_mode(), WindowResizeMode::EnlargeOnly);
  // 0x0305 is stored as 05 03, so byte 1464 read alone gives a sound switch of 5, while the
  // rectangle's left reads the whole 0x0305 = 773.
  EXPECT_EQ(gp.sound_switch, 5);
  EXPECT_EQ(gp.rect[kRectSoundSwitch].left, 0x0305);
}

class GameParamsLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    // A random number plus the test name keeps tests and runs from sharing a directory; TearDown
    // deletes it with its contents.
    dir_ = std::filesystem::temp_directory_path() /
           ("zefr_params_" + std::to_string(std::random_device()()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(GameParamsLoadTest, MissingFileIsReportedAsCannotOpen) {
  LoadedGameParams loaded = load_game_params(dir_.string());
  EXPECT_EQ(loaded.status, GameParamsLoad::CannotOpen);
  // The message must say what failed and which file, so both substrings are checked.
  EXPECT_NE(loaded.error.find("cannot open"), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("_CONFIG.ZFR"), std::string::npos) << loaded.error;
}

TEST_F(GameParamsLoadTest, ReadsAndDecodesTheFileInTheGameDirectory) {
  // Size code 3 must give width 1280 after loading, and the text at 64 becomes the caption,
  // showing that the file went through decode_game_params.
  std::vector<uint8_t> bytes = ConfigBytes().u8(520, 3).text(64, "Demo").bytes;
  // The temporary stream is flushed and closed at the end of this statement, before
  // load_game_params reads the file.
  std::ofstream(dir_ / "_CONFIG.ZFR", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  LoadedGameParams loaded = load_game_params(dir_.string());
  ASSERT_EQ(loaded.status, GameParamsLoad::Ok) << loaded.error;
  EXPECT_EQ(loaded.params.screen_width, 1280);
  EXPECT_EQ(loaded.params.window_caption, "Demo");
}

}  // namespace
}  // namespace zefr
