#include "platform/jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace zefr {
namespace {

// Each row its own shade, from blue at the top to red at the bottom, so rows decoded out of
// place show.
Image banded(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    const int shade = y * 255 / std::max(height - 1, 1);
    for (Pixel& p : image.row(y)) p = Pixel{uint8_t(255 - shade), 120, uint8_t(shade), 255};
  }
  return image;
}

// The same JPEG with its frame header declaring a picture of side x side.
std::vector<uint8_t> declaring(std::vector<uint8_t> jpeg, int side) {
  for (size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = uint8_t(side >> 8);
      jpeg[i + 6] = jpeg[i + 8] = uint8_t(side);
      return jpeg;
    }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// Each channel within `tolerance` of the source: JPEG loses a little.
bool close_to(const Image& got, const Image& want, int tolerance) {
  if (got.width != want.width || got.height != want.height) return false;
  for (size_t i = 0; i < got.pixels.size(); ++i) {
    const Pixel a = got.pixels[i], b = want.pixels[i];
    if (std::abs(a.b - b.b) > tolerance || std::abs(a.g - b.g) > tolerance ||
        std::abs(a.r - b.r) > tolerance || a.a != 255)
      return false;
  }
  return true;
}

TEST(Jpeg, CompletePicturesDecodeAndDamagedOnesAreRefusedWithTheirReason) {
  const Image small = banded(40, 24);
  // Taller than the rows the decoder first makes room for at this width.
  const Image tall = banded(kMaxImageSide, 300);
  const std::vector<uint8_t> whole = write_jpeg(small, 95);
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const Image* picture;  // null: refused
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a whole picture", whole, &small, ""},
      {"a large whole picture", write_jpeg(tall, 95), &tall, ""},
      {"data cut in the middle", cut, nullptr, "damaged JPEG: Premature end of JPEG file"},
      {"a few bytes declaring 10280 x 10280", declaring(write_jpeg(banded(8, 8), 50), 10280),
       nullptr, "damaged JPEG: Corrupt JPEG data: premature end of data segment"},
      {"beyond the side the system accepts", declaring(whole, kMaxImageSide + 1), nullptr,
       "JPEG larger than the system accepts"},
      {"empty", {}, nullptr, "damaged JPEG: empty file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const std::optional<Image> image = read_jpeg(c.bytes, &error);
    EXPECT_EQ(error, c.reason);
    ASSERT_EQ(image.has_value(), c.picture != nullptr);
    if (image) EXPECT_TRUE(close_to(*image, *c.picture, 12));
  }
}

}  // namespace
}  // namespace zefr
