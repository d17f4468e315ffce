/*
 * Checks the PNG encoder and decoder against each other. A small picture with varied alpha goes
 * through write_png and read_png and must come back byte for byte, and its header must declare
 * 8-bit RGBA. An empty image must be refused without touching the output, and truncated, foreign,
 * oversized or corrupted input must fail with a non-empty error. The file variant is read back
 * through read_file and read_png, and a write into a missing directory must name that path in its
 * error.
 */
#include "platform/png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"

namespace zefr {
namespace {

// Alpha takes the values 255, 128, 0 and 1 across six pixels, so a codec that premultiplied
// colour, or dropped it under zero alpha, would not return them unchanged.
Image sample_picture() {
  Image image(3, 2);
  image.at(0, 0) = {10, 20, 30, 255};
  image.at(1, 0) = {0, 0, 255, 128};  // half-transparent red
  image.at(2, 0) = {1, 2, 3, 0};      // fully transparent keeps its colour
  image.at(0, 1) = {255, 255, 255, 255};
  image.at(1, 1) = {7, 77, 177, 1};
  image.at(2, 1) = {0, 0, 0, 255};
  return image;
}

TEST(Png, RoundTripKeepsEveryByteIncludingAlpha) {
  Image image = sample_picture();
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(write_png(image, encoded));
  ASSERT_GT(encoded.size(), 8u);
  // The PNG signature starts with byte 0x89 followed by the letters PNG, so index 1 holds 'P'.
  EXPECT_EQ(encoded[1], 'P');  // PNG signature
  std::string error;
  std::optional<Image> decoded = read_png(encoded, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, image.pixels);
}

// IHDR data begins at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
// type: width is at 16..19, height at 20..23, bit depth at 24.
TEST(Png, StoredAsRgba) {
  Image image(1, 1, Pixel{1, 2, 3, 4});
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(write_png(image, encoded));
  // IHDR colour type (byte 25) 6 = RGBA, depth 8.
  EXPECT_EQ(encoded[24], 8);
  EXPECT_EQ(encoded[25], 6);
}

TEST(Png, EmptyPictureIsNotWritten) {
  std::vector<uint8_t> out{1, 2};
  EXPECT_FALSE(write_png(Image(), out));
  // A refused write must leave the output as it was, here still its two bytes.
  EXPECT_EQ(out.size(), 2u);
}

TEST(Png, DamagedInputGivesAnError) {
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(write_png(sample_picture(), encoded));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"not a PNG", {'B', 'M', 0, 0}},
      {"cut in the middle", std::vector<uint8_t>(encoded.begin(), encoded.begin() + 40)},
  };
  // Width 20000 in IHDR: beyond the side cap.
  std::vector<uint8_t> wide = encoded;
  // The width is stored big-endian, and 0x00004E20 is 20000.
  wide[16] = 0, wide[17] = 0, wide[18] = 0x4E, wide[19] = 0x20;
  cases.push_back({"too wide", wide});
  // Flip a byte in the image data: the checksum no longer matches.
  std::vector<uint8_t> flipped = encoded;
  // With IDAT last before the 12-byte IEND and its own 4-byte CRC, size - 20 lands in the final
  // four bytes of the IDAT data.
  flipped[encoded.size() - 20] ^= 0xFF;
  cases.push_back({"damaged data", flipped});
  // Every case must both fail and give a reason, and SCOPED_TRACE tags any failure with the case
  // name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(read_png(c.bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Png, FileVariantWritesAReadableFile) {
  // The process id in the name keeps concurrent runs from sharing one file.
  std::string path = ::testing::TempDir() + "zefr_png_test_" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(write_png_file(sample_picture(), path, &error)) << error;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(read_file(path, bytes, error)) << error;
  std::optional<Image> decoded = read_png(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, sample_picture().pixels);
  ::unlink(path.c_str());
  EXPECT_FALSE(write_png_file(sample_picture(), "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace zefr
