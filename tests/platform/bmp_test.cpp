/*
 * Tests read_bmp on BMP files built byte by byte by BmpBuilder, which writes the file header, an
 * info header of a chosen size, an optional mask block, the palette and padded rows. The decoding
 * tests set a few builder fields, build and decode, then compare single pixels with hand-worked
 * values. The last test damages a good file or a builder copy, and each case must be refused with
 * a non-empty error.
 */
#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <vector>

namespace zefr {
namespace {

// Builds BMP files field by field for the tests.
struct BmpBuilder {
  // The height is cast to uint32_t when written, so a negative value is stored as its two's
  // complement.
  int width = 2, height = 2;  // negative height: top-down
  int bits = 24;
  uint32_t compression = 0;
  int header_size = 40;
  // With a larger header the masks go inside it from byte 40 instead.
  std::vector<uint32_t> masks;             // written right after a 40-byte header
  std::vector<uint8_t> palette;            // 4 bytes (3 for the core header) per entry
  std::vector<std::vector<uint8_t>> rows;  // bottom row first unless top-down; padded here

  // Little-endian order: the low byte is written first.
  static void put16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
  }
  static void put32(std::vector<uint8_t>& o, uint32_t v) {
    put16(o, v & 0xFFFF);
    put16(o, v >> 16);
  }

  std::vector<uint8_t> build() const {
    std::vector<uint8_t> info;
    // The 12-byte core header has 16-bit sizes and no compression field.
    if (header_size == 12) {
      put32(info, 12);
      put16(info, uint32_t(width));
      put16(info, uint32_t(height));
      put16(info, 1);
      put16(info, uint32_t(bits));
    } else {
      put32(info, uint32_t(header_size));
      put32(info, uint32_t(width));
      put32(info, uint32_t(height));
      put16(info, 1);
      put16(info, uint32_t(bits));
      put32(info, compression);
      for (int i = 0; i < 5; ++i) put32(info, 0);  // image size, resolution, colours
      // Zero-pads the header to its declared size, for example out to 124 bytes for a V5 header.
      info.resize(size_t(header_size), 0);
      for (size_t i = 0; i < masks.size(); ++i) {
        if (header_size > 40) {
          // Mask i fills header bytes 40 + 4i to 43 + 4i, so four masks end at byte 55.
          for (int b = 0; b < 4; ++b) info[40 + i * 4 + b] = uint8_t(masks[i] >> (8 * b));
        } else {
          // Appended after a 40-byte header, so three masks make the header 52 bytes and move the
          // data offset with it.
          put32(info, masks[i]);
        }
      }
    }
    std::vector<uint8_t> pixels;
    for (const auto& row : rows) {
      pixels.insert(pixels.end(), row.begin(), row.end());
      while (pixels.size() % 4) pixels.push_back(0);
    }
    std::vector<uint8_t> out = {'B', 'M'};
    // 14 bytes of file header plus info and palette: 14 + 40 = 54 with no palette.
    size_t offset = 14 + info.size() + palette.size();
    // File size, then a reserved zero, then the offset of the pixel data.
    put32(out, uint32_t(offset + pixels.size()));
    put32(out, 0);
    put32(out, uint32_t(offset));
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

Image decode(const BmpBuilder& b) {
  std::string error;
  std::optional<Image> image = read_bmp(b.build(), &error);
  // A failure shows read_bmp's reason, and the empty Image returned then makes the pixel checks
  // fail instead of reading from nothing.
  EXPECT_TRUE(image) << error;
  return image.value_or(Image());
}

TEST(Bmp, TwentyFourBitsBottomUp) {
  BmpBuilder b;
  // The first row written is the bottom one, so its bytes land at y = 1.
  b.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};  // bottom row first
  Image image = decode(b);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(image.at(0, 1), (Pixel{1, 2, 3, 255}));
  EXPECT_EQ(image.at(1, 1), (Pixel{4, 5, 6, 255}));
  EXPECT_EQ(image.at(0, 0), (Pixel{7, 8, 9, 255}));
  b.height = -2;  // top-down
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{1, 2, 3, 255}));
}

TEST(Bmp, ThirtyTwoBitsAlphaOnlyWhenUsed) {
  BmpBuilder b;
  b.bits = 32;
  b.height = 1;
  b.rows = {{1, 2, 3, 0, 4, 5, 6, 0}};
  // Since every fourth byte is 0, the alpha bytes are ignored and the pixels are opaque.
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{1, 2, 3, 255}));  // every fourth byte 0: opaque
  b.rows = {{1, 2, 3, 0, 4, 5, 6, 128}};
  Image image = decode(b);
  // Once one alpha byte is nonzero, every alpha byte is taken as written, so 0 stays 0.
  EXPECT_EQ(image.at(0, 0), (Pixel{1, 2, 3, 0}));
  EXPECT_EQ(image.at(1, 0), (Pixel{4, 5, 6, 128}));
}

TEST(Bmp, PalettesOfOneFourAndEightBits) {
  BmpBuilder b;
  b.height = 1;
  b.width = 3;
  b.palette = {10, 11, 12, 0, 20, 21, 22, 0};
  b.bits = 1;
  // The most significant bit comes first: bits 0, 1, 0 pick palette entries 0, 1, 0.
  b.rows = {{0b01000000}};
  Image one = decode(b);
  EXPECT_EQ(one.at(0, 0), (Pixel{10, 11, 12, 255}));
  EXPECT_EQ(one.at(1, 0), (Pixel{20, 21, 22, 255}));
  EXPECT_EQ(one.at(2, 0), (Pixel{10, 11, 12, 255}));
  b.bits = 4;
  // The high nibble comes first: 0x10 picks entry 1, then entry 0.
  b.rows = {{0x10, 0x10}};
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{20, 21, 22, 255}));
  EXPECT_EQ(decode(b).at(1, 0), (Pixel{10, 11, 12, 255}));
  b.bits = 8;
  b.rows = {{1, 0, 255}};  // index 255 lies beyond the palette: black
  Image eight = decode(b);
  EXPECT_EQ(eight.at(0, 0), (Pixel{20, 21, 22, 255}));
  EXPECT_EQ(eight.at(2, 0), (Pixel{0, 0, 0, 255}));
}

TEST(Bmp, SixteenBitsAndBitFields) {
  BmpBuilder b;
  b.bits = 16;
  b.height = 1;
  b.width = 1;
  // The bytes 0x00 0x7C read as 0x7C00, so bits 10 to 14 are full and the third field is 255.
  b.rows = {{0x00, 0x7C}};  // 555: red full
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{0, 0, 255, 255}));
  b.compression = 3;  // 565 masks
  b.masks = {0xF800, 0x07E0, 0x001F};
  // 0x07E0 fills the 565 green mask, giving 255 in the second field.
  b.rows = {{0xE0, 0x07}};  // green full
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{0, 255, 0, 255}));
  BmpBuilder v5;  // 32 bits with an alpha mask inside a V5 header
  v5.header_size = 124;
  v5.bits = 32;
  v5.compression = 3;
  v5.width = 1;
  v5.height = 1;
  v5.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  v5.rows = {{1, 2, 3, 4}};
  // The alpha mask 0xFF000000 takes the fourth byte, 4, as alpha.
  EXPECT_EQ(decode(v5).at(0, 0), (Pixel{1, 2, 3, 4}));
}

TEST(Bmp, CoreHeader) {
  BmpBuilder b;
  b.header_size = 12;
  b.bits = 8;
  b.width = 1;
  b.height = 1;
  // Index 1 starts at byte 3, giving 8, 9, 10.
  b.palette = {5, 6, 7, 8, 9, 10};  // three bytes per entry
  b.rows = {{1}};
  EXPECT_EQ(decode(b).at(0, 0), (Pixel{8, 9, 10, 255}));
}

TEST(Bmp, DamagedFilesAreRefusedWithAReason) {
  BmpBuilder good;
  good.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  std::vector<uint8_t> bytes = good.build();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"not a BMP", {'P', 'N', 'G'}},
      {"header cut", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30)},
      {"pixels cut", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
  };
  auto variant = [&](const char* what, auto change) {
    BmpBuilder b = good;
    change(b);
    cases.push_back({what, b.build()});
  };
  variant("run-length", [](BmpBuilder& b) { b.compression = 1; });
  variant("zero width", [](BmpBuilder& b) { b.width = 0; });
  variant("too wide", [](BmpBuilder& b) { b.width = kMaxImageSide + 1; });
  variant("odd header", [](BmpBuilder& b) { b.header_size = 20; });
  variant("bit depth 7", [](BmpBuilder& b) { b.bits = 7; });
  variant("palette cut", [](BmpBuilder& b) {
    // An 8-bit file with neither palette nor pixel rows.
    b.bits = 8;
    b.rows.clear();
  });
  std::vector<uint8_t> far_offset = bytes;
  // Bytes 10 to 13 hold the data offset, here set to 0xFFFFFFFF.
  far_offset[10] = 0xFF, far_offset[11] = 0xFF, far_offset[12] = 0xFF, far_offset[13] = 0xFF;
  cases.push_back({"data offset beyond the file", far_offset});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(read_bmp(c.bytes, &error));
    // Each refusal must also give its reason.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace zefr
