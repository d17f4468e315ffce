#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "archive/picture_codec.h"
#include "archive/picture_format.h"
#include "picture_test_support.h"

namespace zefr {
namespace {

using picture_test::bytes_of;
using picture_test::EntryHeader;
using picture_test::lz_literals;
using picture_test::make_entry;
using Bytes = std::vector<uint8_t>;

Bytes iota_bytes(size_t n, uint8_t first = 1) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), first);
  return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes repeat(const Bytes& unit, size_t times) {
  Bytes out;
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// Decodes an LZ-only stream as a picture one pixel high and checks its bytes.
void expect_lz_output(const Bytes& packed, const Bytes& expected) {
  ASSERT_EQ(expected.size() % 4, 0u);
  const auto result = decode_picture(make_entry({.width = int(expected.size() / 4)}, packed));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.image.width, int(expected.size() / 4));
  EXPECT_EQ(result.image.height, 1);
  EXPECT_EQ(bytes_of(result.image), expected);
}

struct TokenCase {
  const char* name;
  Bytes packed;
  Bytes expected;
};

class LzTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(LzTokens, DecodeToTheirBytes) {
  expect_lz_output(GetParam().packed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, LzTokens,
    testing::Values(
        TokenCase{"single_literals", {0x00, 1, 2, 3, 4}, {1, 2, 3, 4}},
        TokenCase{"literal_run_of_12", concat({{0x80, 0x0F}, iota_bytes(12)}), iota_bytes(12)},
        TokenCase{"literal_run_of_40", concat({{0x80, 0x7F}, iota_bytes(40)}), iota_bytes(40)},
        // literal 7, then a match at distance 1: the run of one byte value
        TokenCase{"short_match_distance_1", {0x40, 7, 0x01}, {7, 7, 7, 7}},
        // 32 literals, then length 4 from 32 back
        TokenCase{"short_match_distance_32", concat({{0xC0, 0x5F}, iota_bytes(32), {0x7E}}),
                  concat({iota_bytes(32), iota_bytes(4)})},
        // 12 literals, then length 12 from 12 back
        TokenCase{"medium_match", concat({{0xC0, 0x0F}, iota_bytes(12), {0x80, 0xB9}}),
                  repeat(iota_bytes(12), 2)},
        // four literals, length 18 from 4 back (overlapping), two literals
        TokenCase{"medium_match_length_18",
                  {0x08, 1, 2, 3, 4, 0x80, 0x3F, 9, 9},
                  concat({repeat({1, 2, 3, 4}, 5), {1, 2, 9, 9}})},
        TokenCase{"long_match_code_FD_is_256",
                  {0x08, 1, 2, 3, 4, 0xC0, 0x03, 0xFD},
                  repeat({1, 2, 3, 4}, 65)},
        TokenCase{"long_match_code_FC_is_255", {0x40, 5, 0xC0, 0x00, 0xFC}, Bytes(256, 5)},
        TokenCase{"long_match_code_FE_is_1024", {0x60, 5, 0xC0, 0x00, 0xFE, 0x01}, Bytes(1028, 5)},
        TokenCase{"long_match_code_FF_is_4096",
                  {0x08, 1, 2, 3, 4, 0xC0, 0x03, 0xFF},
                  repeat({1, 2, 3, 4}, 1025)},
        TokenCase{"long_match_code_0_is_3",
                  {0x10, 1, 2, 3, 0xC0, 0x02, 0x00, 9, 9},
                  {1, 2, 3, 1, 2, 3, 9, 9}},
        // the last token runs past the picture; the picture keeps what fits
        TokenCase{"final_token_overruns", {0x40, 6, 0xC0, 0x00, 0xFF}, Bytes(4, 6)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoder, LongMatchReachesFarBack) {
  // 50 literal runs of 40 bytes, then 100 bytes from 2000 back.
  Bytes distinct(2000);
  for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = uint8_t(i * 7 + i / 256);
  Bytes packed;
  for (size_t run = 0; run < 50; ++run) {
    if (run % 8 == 0) packed.push_back(0xFF);
    packed.push_back(0x7F);
    packed.insert(packed.end(), distinct.begin() + run * 40, distinct.begin() + run * 40 + 40);
  }
  // The seventh group's flags are all set, so the token after the 50 runs is coded too.
  packed.insert(packed.end(), {0xC0 | (1999 >> 8), 1999 & 0xFF, 100 - 3});
  expect_lz_output(packed, concat({distinct, Bytes(distinct.begin(), distinct.begin() + 100)}));
}

TEST(PictureDecoder, FlagsZeroUseTheLzStageAloneOverWholePicture) {
  const Bytes pixels = iota_bytes(3 * 5 * 4);
  const auto result = decode_picture(make_entry({.width = 3, .height = 5}, lz_literals(pixels)));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.image.width, 3);
  EXPECT_EQ(result.image.height, 5);
  EXPECT_EQ(bytes_of(result.image), pixels);
  EXPECT_EQ(result.image.at(2, 4), (Pixel{57, 58, 59, 60}));
}

struct RunLengthCase {
  const char* name;
  Bytes stream;  // run-length tokens
  Bytes expected;
};

class RunLength : public testing::TestWithParam<RunLengthCase> {};

TEST_P(RunLength, ExpandsAfterTheLzStage) {
  const auto& c = GetParam();
  const EntryHeader header{
      .flags = 0x40, .width = int(c.expected.size() / 4), .lz_size = uint32_t(c.stream.size())};
  const auto result = decode_picture(make_entry(header, lz_literals(c.stream)));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, RunLength,
    testing::Values(
        RunLengthCase{"literals", {0x07, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        RunLengthCase{"one_byte_unit", {0x80, 0x07, 9}, Bytes(8, 9)},
        RunLengthCase{"four_byte_unit_long_count",
                      {0xE1, 0x2B, 1, 2, 3, 4},  // count 0x12C = 300
                      repeat({1, 2, 3, 4}, 300)},
        RunLengthCase{"two_and_three_byte_units",
                      {0xA0, 0x01, 1, 2, 0xC0, 0x01, 7, 8, 9, 0x01, 5, 6},
                      {1, 2, 1, 2, 7, 8, 9, 7, 8, 9, 5, 6}},
        // count 4 of three bytes would pass the end: cut to the 2 units that fit, then two
        // literals finish the picture
        RunLengthCase{
            "run_cut_to_whole_units", {0xC0, 0x03, 7, 8, 9, 0x01, 1, 2}, {7, 8, 9, 7, 8, 9, 1, 2}},
        RunLengthCase{"literal_token_cut_at_end",
                      {0x0B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                      {1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoder, DeltaStageRestoresEachChannel) {
  // Blue stored as 10, 1, 1, 1 becomes 10, 11, 12, 13; green 0, 2, 2, 2 becomes 0, 2, 4, 6;
  // red wraps modulo 256; alpha stays 255 after its first pixel.
  const Bytes stored = {10, 0, 250, 255, 1, 2, 5, 0, 1, 2, 5, 0, 1, 2, 5, 0};
  const auto result = decode_picture(make_entry({.flags = 0x80, .width = 4}, lz_literals(stored)));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image),
            (Bytes{10, 0, 250, 255, 11, 2, 255, 255, 12, 4, 4, 255, 13, 6, 9, 255}));
}

TEST(PictureDecoder, DeltaStageOverManyPixelsMatchesRunningSums) {
  // Long enough for the four-pixel steps and an odd tail.
  const int width = 23;
  Bytes stored(width * 4);
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = uint8_t(i * 37 + 11);
  Bytes expected = stored;
  for (size_t i = 4; i < expected.size(); ++i) expected[i] = uint8_t(expected[i] + expected[i - 4]);
  const auto result =
      decode_picture(make_entry({.flags = 0x80, .width = width}, lz_literals(stored)));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), expected);
}

TEST(PictureDecoder, AllStagesTogether) {
  // Run-length: 4 units of delta (1, 1, 1, 0) after a first pixel (5, 6, 7, 255).
  const Bytes stream = {0x03, 5, 6, 7, 255, 0xE0, 0x03, 1, 1, 1, 0};
  const EntryHeader header{.flags = 0xC0, .width = 5, .lz_size = uint32_t(stream.size())};
  const auto result = decode_picture(make_entry(header, lz_literals(stream)));
  ASSERT_TRUE(result.ok()) << result.error;
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(result.image.at(x, 0), (Pixel{uint8_t(5 + x), uint8_t(6 + x), uint8_t(7 + x), 255}));
}

TEST(PictureDecoder, OtherBytesPerPixelOnlySizeTheRawBuffer) {
  // Three bytes per pixel: 2x1 has a raw buffer of 6 bytes, the picture's first 6 bytes.
  auto result = decode_picture(
      make_entry({.bytes_per_pixel = 3, .width = 2}, lz_literals({1, 2, 3, 4, 5, 6})));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
  // Five: the raw buffer is longer than the picture, which keeps its first 4 bytes a pixel.
  result =
      decode_picture(make_entry({.bytes_per_pixel = 5, .width = 1}, lz_literals({1, 2, 3, 4, 5})));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), (Bytes{1, 2, 3, 4}));
}

TEST(PictureDecoder, PackedSizeBeyondTheEntryUsesWhatIsThere) {
  Bytes entry = make_entry({}, {0x00, 1, 2, 3, 4});
  entry[4] = 0xFF;  // P says 255 bytes, the entry holds 5
  const auto result = decode_picture(entry);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), (Bytes{1, 2, 3, 4}));
}

// Large pictures take the decoder's whole-group path; damage there is caught the same way.
TEST(PictureDecoder, DamageInLargePicturesIsReported) {
  Bytes pixels(256 * 256 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 2654435761u >> 13);
  const Bytes packed = lz_literals(pixels);
  const EntryHeader header{.width = 256, .height = 256};
  ASSERT_TRUE(decode_picture(make_entry(header, packed)).ok());

  const auto cut = decode_picture(make_entry(header, Bytes(packed.begin(), packed.end() - 9000)));
  EXPECT_NE(cut.error.find("ends before"), std::string::npos) << cut.error;

  Bytes early_match = packed;
  early_match[9 * 100] = 0x80;      // a flag byte: its first token becomes a match...
  early_match[9 * 100 + 1] = 0xFF;  // ...reaching over 16000 back, with 800 bytes out
  const auto early = decode_picture(make_entry(header, early_match));
  EXPECT_NE(early.error.find("before the start"), std::string::npos) << early.error;
}

// The run-length stream's reach is measured before a picture of the claimed size is made: a
// header that claims more than the stream fills is refused without building the picture.
TEST(RunLengthReach, CountsWhatTheStreamFillsAsTheDecoderWould) {
  struct Case {
    Bytes stream;
    size_t out_size;
    bool fills;
  };
  const Case cases[] = {
      {{0x02, 1, 2, 3}, 3, true},               // three literals
      {{0x02, 1, 2, 3}, 4, false},              // one byte short
      {{0x02, 1, 2}, 3, false},                 // literals cut short
      {{0x02, 1, 2}, 2, true},                  // ... but enough for a shorter picture
      {{0xFF, 0xFF, 1, 2, 3, 4}, 32768, true},  // the longest run of a 4-byte unit
      {{0xFF, 0xFF, 1, 2, 3, 4}, 32769, false},
      {{0xA0, 0x04, 7, 7}, 10, true},                 // five 2-byte units
      {{0xA0, 0x04, 7}, 10, false},                   // the unit's value cut short
      {{0xE0, 0x00, 1, 2, 3, 4, 0x00, 9}, 6, false},  // a 4-byte unit does not fit in 2 left
      {{}, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture::run_length_fills(c.stream, c.out_size), c.fills)
        << c.stream.size() << " bytes for " << c.out_size;
  }
}

struct DamagedCase {
  const char* name;
  Bytes entry;
  const char* error;  // a part of the message
};

class DamagedPicture : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPicture, IsReportedNotDecoded) {
  const auto result = decode_picture(GetParam().entry);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
  EXPECT_TRUE(result.image.pixels.empty());
}

Bytes with_packed_size(Bytes entry, uint32_t p) {
  entry[4] = uint8_t(p);
  entry[5] = uint8_t(p >> 8);
  return entry;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPicture,
    testing::Values(
        DamagedCase{"empty", {}, "header is cut short"},
        DamagedCase{"short_header", Bytes(15, 0), "header is cut short"},
        DamagedCase{"zero_width", make_entry({.width = 0}, {0, 1, 2, 3, 4}), "out of range"},
        DamagedCase{"zero_height", make_entry({.height = 0}, {0, 1, 2, 3, 4}), "out of range"},
        DamagedCase{"too_wide", make_entry({.width = 16385}, {0, 1, 2, 3, 4}), "out of range"},
        DamagedCase{"zero_bytes_per_pixel", make_entry({.bytes_per_pixel = 0}, {0, 1, 2, 3, 4}),
                    "0 bytes per pixel"},
        DamagedCase{"no_packed_bytes", make_entry({}, {}), "more bytes than"},
        DamagedCase{"stream_ends_in_literals", make_entry({.width = 2}, {0x00, 1, 2, 3, 4, 5}),
                    "ends before"},
        DamagedCase{"stream_ends_after_flags",
                    make_entry({.width = 3}, {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0}), "ends before"},
        DamagedCase{"medium_token_cut", make_entry({.width = 2}, {0x10, 1, 2, 3, 0x80}),
                    "ends before"},
        DamagedCase{"long_token_cut", make_entry({.width = 2}, {0x10, 1, 2, 3, 0xC0, 0x00}),
                    "ends before"},
        DamagedCase{"literal_run_cut", make_entry({.width = 4}, {0x80, 0x0F, 1, 2, 3}),
                    "ends before"},
        DamagedCase{"packed_size_cuts_stream",
                    with_packed_size(make_entry({.width = 2}, {0x00, 1, 2, 3, 4, 5, 6, 7, 8}), 6),
                    "ends before"},
        DamagedCase{"match_before_start", make_entry({}, {0x80, 0x01}), "before the start"},
        DamagedCase{"match_past_what_is_out", make_entry({.width = 2}, {0x20, 1, 2, 0x0D}),
                    "before the start"},
        DamagedCase{"huge_picture_from_few_bytes",
                    make_entry({.width = 16384, .height = 16384}, {0x80, 0xC0, 0, 0xFF}),
                    "more bytes than"},
        DamagedCase{"lz_size_beyond_stream",
                    make_entry({.flags = 0x40, .lz_size = 100000}, {0x00, 1}), "more bytes than"},
        DamagedCase{"run_length_stream_ends",
                    make_entry({.flags = 0x40, .width = 4, .lz_size = 3}, {0x00, 0x80, 0x03, 9}),
                    "ends before"},
        DamagedCase{"run_length_unit_cut",
                    make_entry({.flags = 0x40, .width = 4, .lz_size = 4}, {0x00, 0xE0, 0x03, 1, 2}),
                    "ends before"},
        DamagedCase{"run_length_more_than_it_can_hold",
                    make_entry({.flags = 0x40, .width = 4096, .height = 4096, .lz_size = 3},
                               {0x00, 0x9F, 0xFF, 1}),
                    "more bytes than"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zefr
