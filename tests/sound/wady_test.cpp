/*
 * Tests the WADY codec: the delta table, decoding of hand-made streams, checking and bounding of
 * header fields, truncated data, a round trip through the encoder, and loop points. header lays
 * out a kWadyHeaderSize-byte header with little-endian fields at fixed offsets. stream appends one
 * data byte per sample.
 */
#include "sound/wady.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zefr {
namespace {

std::vector<uint8_t> header(int multiplier, int channels, uint32_t rate, uint32_t length,
                            uint32_t loop_end = 0, uint32_t loop_start = 0, int16_t left = 0,
                            int16_t right = 0) {
  // Layout written here: magic at 0 to 3, multiplier at 5, channels at 6, rate at 8, length at 12,
  // loop end at 16, loop start at 20, and the starting left and right running values as
  // little-endian int16 at 24 and 26.
  std::vector<uint8_t> h(kWadyHeaderSize, 0);
  h[0] = 'W', h[1] = 'A', h[2] = 'D', h[3] = 'Y';
  h[5] = uint8_t(multiplier);
  h[6] = uint8_t(channels);
  auto put32 = [&](size_t at, uint32_t v) {
    // Byte at + i takes bits 8i to 8i + 7 of v.
    for (int i = 0; i < 4; ++i) h[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  put32(8, rate);
  put32(12, length);
  put32(16, loop_end);
  put32(20, loop_start);
  h[24] = uint8_t(left), h[25] = uint8_t(uint16_t(left) >> 8);
  h[26] = uint8_t(right), h[27] = uint8_t(uint16_t(right) >> 8);
  return h;
}

std::vector<uint8_t> stream(std::vector<uint8_t> head, std::initializer_list<uint8_t> data) {
  head.insert(head.end(), data);
  return head;
}

TEST(WadyDeltaTable, StepsUpDownAndZeroInTheMiddle) {
  const auto& t = wady_delta_table();
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[7], 15);
  EXPECT_EQ(t[63], 1000);
  EXPECT_EQ(t[64], 0);
  EXPECT_EQ(t[65], -2);
  EXPECT_EQ(t[127], -1000);
}

TEST(WadyDecode, HandMadeMonoStreamGivesTheTableSamples) {
  // 100 up by 3 x 15, up by 3 x 1000, absolute 0x81 -> 512, absolute 0xC0 -> -32768,
  // down by 3 x 2, no step.
  const auto bytes = stream(header(3, 1, 22050, 6, 0, 0, 100), {7, 63, 0x81, 0xC0, 65, 64});
  WadySamples out;
  std::string error;
  ASSERT_TRUE(decode_wady(bytes, out, error)) << error;
  EXPECT_EQ(out.channels, 1);
  EXPECT_EQ(out.rate, 22050);
  EXPECT_EQ(out.samples, (std::vector<int16_t>{145, 3145, 512, -32768, 32762, 32762}));
}

TEST(WadyDecode, StereoKeepsOneRunningValuePerChannel) {
  // Data bytes alternate left and right. Left starts at 10 and goes 12, 14 (delta 2 per byte 1);
  // right starts at -10 and goes -14, -18 (delta -4 per byte 66).
  const auto bytes = stream(header(1, 2, 44100, 4, 0, 0, 10, -10), {1, 66, 1, 66});
  WadySamples out;
  std::string error;
  ASSERT_TRUE(decode_wady(bytes, out, error)) << error;
  EXPECT_EQ(out.samples, (std::vector<int16_t>{12, -14, 14, -18}));
}

TEST(WadyDecode, RunningValueWrapsAtSixteenBits) {
  // 32000 + 40 * 1000 = 72000, which wraps to 6464 in 16 bits.
  const auto bytes = stream(header(40, 1, 8000, 1, 0, 0, 32000), {63});
  WadySamples out;
  std::string error;
  ASSERT_TRUE(decode_wady(bytes, out, error)) << error;
  EXPECT_EQ(out.samples[0], int16_t(uint16_t(32000 + 40000)));
}

TEST(WadyHeader, DamagedFieldsAreBoundedOrRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    uint32_t length, loop_start, loop_end;
  };
  auto bad_magic = stream(header(1, 1, 8000, 2), {1, 2});
  bad_magic[0] = 'X';
  // Too short, wrong magic, three channels or a zero rate are refused. Length 1000 with 2 data
  // bytes is cut to 2, and a loop end of 0 then becomes 2. A loop end of 99 with 4 bytes becomes
  // 4, and a loop start of 3 past a loop end of 2 is reset to 0.
  const Case cases[] = {
      {"short", std::vector<uint8_t>(20, 0), false, 0, 0, 0},
      {"magic", bad_magic, false, 0, 0, 0},
      {"channels", stream(header(1, 3, 8000, 2), {1, 2}), false, 0, 0, 0},
      {"rate", stream(header(1, 1, 0, 2), {1, 2}), false, 0, 0, 0},
      {"length past the end", stream(header(1, 1, 8000, 1000, 0, 0), {1, 2}), true, 2, 0, 2},
      {"loop end past the data", stream(header(1, 1, 8000, 4, 99, 1), {1, 2, 3, 4}), true, 4, 1, 4},
      {"loop start past loop end", stream(header(1, 1, 8000, 4, 2, 3), {1, 2, 3, 4}), true, 4, 0,
       2},
  };
  for (const Case& c : cases) {
    WadyHeader h;
    std::string error;
    EXPECT_EQ(read_wady_header(c.bytes, h, error), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(h.data_length, c.length) << c.what;
    EXPECT_EQ(h.loop_start, c.loop_start) << c.what;
    EXPECT_EQ(h.loop_end, c.loop_end) << c.what;
  }
}

TEST(WadyDecode, TruncatedStreamDecodesWhatIsThere) {
  // Stereo with 3 data bytes: one full frame decodes, and the lone left byte after it is dropped.
  const auto bytes = stream(header(1, 2, 8000, 100), {1, 2, 3});
  WadySamples out;
  std::string error;
  ASSERT_TRUE(decode_wady(bytes, out, error)) << error;
  EXPECT_EQ(out.samples.size(), 2u);  // the half frame at the end is dropped
}

std::vector<int16_t> tone(int channels, int rate, double hz, int frames, double amplitude) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.push_back(
          int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate + c))));
  return s;
}

TEST(WadyEncode, ToneSurvivesWithinHalfAnAbsoluteStep) {
  for (int channels : {1, 2}) {
    const auto input = tone(channels, 22050, 440, 22050, 20000);
    std::vector<uint8_t> encoded;
    std::string error;
    ASSERT_TRUE(encode_wady(input, channels, 22050, {}, encoded, error)) << error;
    // The encoder writes one data byte per sample after the header.
    ASSERT_EQ(encoded.size(), kWadyHeaderSize + input.size());
    WadySamples out;
    ASSERT_TRUE(decode_wady(encoded, out, error)) << error;
    ASSERT_EQ(out.samples.size(), input.size());
    int worst = 0;
    for (size_t i = 0; i < input.size(); ++i)
      worst = std::max(worst, std::abs(out.samples[i] - input[i]));
    // Absolute values come in steps of 512, as 0x81 giving 512 shows, so 256 is half a step.
    EXPECT_LE(worst, 256) << channels;
  }
}

TEST(WadyEncode, LoopPointsAreStoredInBytes) {
  const auto input = tone(2, 8000, 100, 100, 1000);
  std::vector<uint8_t> encoded;
  std::string error;
  // Loop points are given in frames; with two channels, frames 10 and 90 are stored as bytes 20
  // and 180.
  ASSERT_TRUE(encode_wady(input, 2, 8000, {0, 10, 90}, encoded, error)) << error;
  WadyHeader h;
  ASSERT_TRUE(read_wady_header(encoded, h, error));
  EXPECT_EQ(h.loop_start, 20u);
  EXPECT_EQ(h.loop_end, 180u);
  // A loop start after its loop end is refused, and so are three channels.
  EXPECT_FALSE(encode_wady(input, 2, 8000, {0, 90, 10}, encoded, error));
  EXPECT_FALSE(encode_wady(input, 3, 8000, {}, encoded, error));
}

}  // namespace
}  // namespace zefr
