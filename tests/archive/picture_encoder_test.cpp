/*
 * Round-trip and size tests for encode_picture and decode_picture over a fixed set of generated
 * images. The samples come from deterministic generators: seeded noise, flat colour, wrapping
 * gradients, a soft-alpha sprite, long colour runs and rows that repeat from far back. The
 * parameterised RoundTrip test encodes every sample under each of the four stage combinations. It
 * checks the 16-byte header fields and then that decoding gives the same size and pixels. Separate
 * tests check that the stage-free call is never larger than any explicit choice, that flat,
 * gradient and noise images stay within size bounds, and that invalid images encode to nothing.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "archive/picture_codec.h"
#include "picture_test_support.h"

namespace zefr {
namespace {

using picture_test::bytes_of;

// The fixed seed makes the mt19937 sequence, and so the image, the same on every run. Each channel
// keeps the low 8 bits of one 32-bit draw.
Image noise(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  Image img(w, h);
  for (Pixel& p : img.pixels) p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return img;
}

Image flat(int w, int h) {
  return Image(w, h, Pixel{40, 80, 120, 255});
}

// Channels wrap through the uint8_t casts, so wide images cycle. For example, x = 100 gives 300,
// which is stored as 44.
Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {uint8_t(x * 3), uint8_t(y * 2), uint8_t(x + y), 255};
  return img;
}

// Soft-edged alpha over a gradient with a little noise, like a sprite.
Image sprite(int w, int h) {
  std::mt19937 rng(7);
  Image img = gradient(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The squared distance from the centre picks the alpha band. For 80x80, d < 800 is opaque, d
      // < 1600 gets 128..191, and the rest is 0. Blue then gains 0..2 of noise.
      const int dx = x - w / 2, dy = y - h / 2;
      const int d = dx * dx + dy * dy;
      Pixel& p = img.at(x, y);
      p.a = uint8_t(d < w * h / 8 ? 255 : d < w * h / 4 ? 128 + rng() % 64 : 0);
      p.b = uint8_t(p.b + rng() % 3);
    }
  return img;
}

// Runs of random colours and random lengths: every split of a long match.
Image runs(int w, int h) {
  std::mt19937 rng(11);
  Image img(w, h);
  for (size_t i = 0; i < img.pixels.size();) {
    const Pixel p{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
    // Run lengths are 1..1500. The inner loop's bound on i cuts the last run at the image's end.
    const size_t n = 1 + rng() % 1500;
    for (size_t k = 0; k < n && i < img.pixels.size(); ++k) img.pixels[i++] = p;
  }
  return img;
}

// Rows that repeat a noisy block from far back (distances beyond the medium form).
Image far_repeats(int w, int h) {
  Image img(w, h);
  // Each row copies row y % 3 of one noisy block. A match therefore lies 3 * w pixels back, which
  // is 3600 pixels for the 1200-wide sample.
  const Image block = noise(w, 3, 5);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = block.at(x, y % 3);
  return img;
}

struct Sample {
  const char* name;
  Image image;
};

// The list is built once on first use and shared by the tests and the instantiation's name
// generator. Its order and count of 11 must match the Range used by RoundTrip.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = {
      {"one_pixel", noise(1, 1, 1)},
      {"odd_noise", noise(3, 7, 2)},
      {"noise", noise(64, 48, 3)},
      {"flat", flat(200, 150)},
      {"gradient", gradient(97, 61)},
      {"sprite", sprite(80, 80)},
      {"runs", runs(300, 100)},
      {"far_repeats", far_repeats(1200, 9)},
      {"long_strip", gradient(5000, 1)},
      {"tall_strip", noise(1, 700, 4)},
      {"large_noise", noise(160, 120, 6)},
  };
  return all;
}

// Holds all four on/off combinations of the two stages. Index 0 has neither stage.
const PictureStages kEveryStages[] = {{false, false}, {true, false}, {false, true}, {true, true}};

class RoundTrip : public testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(RoundTrip, DecodesToTheSamePixels) {
  // The parameter is a pair: an index into samples() and an index into kEveryStages.
  const auto& [sample_index, stages_index] = GetParam();
  const Sample& sample = samples()[sample_index];
  const PictureStages stages = kEveryStages[stages_index];
  const std::vector<uint8_t> entry = encode_picture(sample.image, stages);
  // The header is 16 bytes, so anything shorter could not hold the fields read below.
  ASSERT_GE(entry.size(), 16u);
  // Byte 2 carries one flag bit per stage: 0x40 for run-length and 0x80 for delta. Byte 3 is bytes
  // per pixel.
  EXPECT_EQ(entry[2], (stages.run_length ? 0x40 : 0) | (stages.delta ? 0x80 : 0));
  EXPECT_EQ(entry[3], 4);
  // This is a little-endian packed size. The top byte is widened to uint32_t first so the shift by
  // 24 is not done on a promoted int.
  const uint32_t packed = entry[4] | entry[5] << 8 | entry[6] << 16 | uint32_t(entry[7]) << 24;
  EXPECT_EQ(packed, entry.size() - 16);
  EXPECT_EQ(entry[12] | entry[13] << 8, sample.image.width);
  EXPECT_EQ(entry[14] | entry[15] << 8, sample.image.height);

  const auto result = decode_picture(entry);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.image.width, sample.image.width);
  EXPECT_EQ(result.image.height, sample.image.height);
  EXPECT_TRUE(result.image.pixels == sample.image.pixels);
}

// There are 11 samples times 4 stage sets, making 44 cases, named for example "noise_stages2".
INSTANTIATE_TEST_SUITE_P(SamplesByStages, RoundTrip,
                         testing::Combine(testing::Range<size_t>(0, 11),
                                          testing::Range<size_t>(0, 4)),
                         [](const auto& info) {
                           return std::string(samples()[std::get<0>(info.param)].name) + "_stages" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(PictureEncoder, ChoosesTheSmallestStages) {
  for (const Sample& sample : samples()) {
    // With no stages given, the encoder must produce something no larger than each of the four
    // explicit encodings, and it must still decode.
    const std::vector<uint8_t> best = encode_picture(sample.image);
    for (const PictureStages& stages : kEveryStages)
      EXPECT_LE(best.size(), encode_picture(sample.image, stages).size()) << sample.name;
    const auto result = decode_picture(best);
    ASSERT_TRUE(result.ok()) << sample.name << ": " << result.error;
    EXPECT_TRUE(result.image.pixels == sample.image.pixels) << sample.name;
  }
}

TEST(PictureEncoder, LongMatchesPackFlatAreasTightly) {
  const Image img = flat(256, 256);                       // 262144 bytes
  // The raw data is 256 * 256 * 4 = 262144 bytes.
  EXPECT_LT(encode_picture(img, {}).size(), 16u + 240u);  // under one byte in a thousand
  EXPECT_LT(encode_picture(img).size(), 16u + 100u);
}

TEST(PictureEncoder, DeltaStageShrinksGradients) {
  const Image img = gradient(256, 64);
  EXPECT_LT(encode_picture(img, {.delta = true}).size() * 4,
            encode_picture(img, {.delta = false}).size());
}

TEST(PictureEncoder, NoiseGrowsOnlyByTheTokenFlags) {
  const Image img = noise(64, 64, 9);
  const size_t raw = img.pixels.size() * 4;
  // For 64x64 noise the raw size is 16384 bytes, so the bound is 16 + 16384 + 409 + 51 + 2 = 16862
  // bytes.
  EXPECT_LE(encode_picture(img, {}).size(), 16 + raw + raw / 40 + raw / 320 + 2);
}

TEST(PictureEncoder, RefusesPicturesItCannotStore) {
  // An empty image, a zero width, a side over kMaxImageSide, and 15 pixels for a 4x4 image each
  // give an empty vector.
  EXPECT_TRUE(encode_picture(Image{}).empty());
  EXPECT_TRUE(encode_picture(Image(0, 5)).empty());
  Image wide;
  wide.width = kMaxImageSide + 1;
  wide.height = 1;
  wide.pixels.resize(size_t(wide.width));
  EXPECT_TRUE(encode_picture(wide, {}).empty());
  Image inconsistent(4, 4);
  inconsistent.pixels.pop_back();
  EXPECT_TRUE(encode_picture(inconsistent, {}).empty());
}

}  // namespace
}  // namespace zefr
