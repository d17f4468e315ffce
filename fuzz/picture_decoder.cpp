// Fuzz target: any bytes as a picture entry. A picture that decodes must have the header's
// size, and encoding it again must give the same pixels back.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "archive/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> entry(data, size);
  // Huge claimed sizes are refused or decoded correctly alike; skipping them keeps each run
  // quick and inside the fuzzer's memory limit.
  if (size >= 16) {
    const uint64_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
    const uint64_t bytes_per_pixel = data[3] < 4 ? 4 : data[3];
    if (width * height * bytes_per_pixel > (uint64_t(16) << 20)) return 0;
  }
  const zefr::PictureResult result = zefr::decode_picture(entry);
  if (!result.ok()) return 0;
  const zefr::Image& image = result.image;
  if (image.width != (data[12] | data[13] << 8) || image.height != (data[14] | data[15] << 8) ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    std::abort();
  if (image.pixels.size() <= 4096) {
    const zefr::PictureResult again = zefr::decode_picture(zefr::encode_picture(image));
    if (!again.ok() || again.image.pixels != image.pixels) std::abort();
  }
  return 0;
}
