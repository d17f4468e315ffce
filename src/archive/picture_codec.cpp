// Picture decoding: header, LZ stage, run-length stage, delta stage.
#include "archive/picture_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "archive/picture_format.h"

namespace zefr {

// Decoded bytes land straight in the picture's pixels, which must be blue, green, red, alpha.
static_assert(sizeof(Pixel) == 4 && offsetof(Pixel, b) == 0 && offsetof(Pixel, g) == 1 &&
              offsetof(Pixel, r) == 2 && offsetof(Pixel, a) == 3);

namespace {

using namespace picture;

// Most output one packed byte can yield: a 3-byte LZ match of 4096 bytes, or a 6-byte run of
// 8192 four-byte units. A header that asks for more cannot be satisfied by its stream.
constexpr uint64_t kLzMaxRatio = 4096 / 3 + 1;
constexpr uint64_t kRunLengthMaxRatio = kRunCountMax * 4 / 6 + 1;

uint16_t read_u16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}
uint32_t read_u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

PictureResult failure(std::string message) {
  return {Image{}, "picture: " + std::move(message)};
}

}  // namespace

PictureResult decode_picture(std::span<const uint8_t> entry) {
  if (entry.size() < kHeaderSize)
    return failure("header is cut short (" + std::to_string(entry.size()) + " bytes)");
  const uint8_t flags = entry[2];
  const unsigned bytes_per_pixel = entry[3];
  const uint32_t packed_size = read_u32(entry, 4);
  const uint32_t lz_size = read_u32(entry, 8);
  const int width = read_u16(entry, 12), height = read_u16(entry, 14);

  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
    return failure("size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range");
  if (bytes_per_pixel == 0) return failure("header gives 0 bytes per pixel");
  const uint64_t pixel_bytes = uint64_t(width) * uint64_t(height) * 4;
  const uint64_t raw_size = uint64_t(width) * uint64_t(height) * bytes_per_pixel;
  if (raw_size > uint64_t(kMaxImageSide) * kMaxImageSide * 4)
    return failure("raw size " + std::to_string(raw_size) + " is out of range");

  // The packed bytes are P bytes after the header, or what the entry holds when it is shorter.
  const auto packed =
      entry.subspan(kHeaderSize, std::min<size_t>(packed_size, entry.size() - kHeaderSize));
  const bool run_length = flags & kRunLengthFlag;
  const uint64_t lz_target = run_length ? lz_size : raw_size;
  if (lz_target > kLzMaxRatio * packed.size())
    return failure("header asks for more bytes than the packed stream can hold");

  // Scratch buffers are left uninitialised: the stages read only bytes they have written.
  std::unique_ptr<uint8_t[]> lz_buffer;
  size_t produced = 0;
  DeltaFollower no_delta({}, false);
  if (run_length) {
    lz_buffer = std::make_unique_for_overwrite<uint8_t[]>(lz_target + kLzSlack);
    const std::span<uint8_t> lz_out(lz_buffer.get(), lz_target + kLzSlack);
    if (const char* error = lz_decode(packed, lz_out, lz_target, produced, no_delta))
      return failure(error);
    if (raw_size > kRunLengthMaxRatio * produced)
      return failure("header asks for more bytes than the run-length stream can hold");
    if (!run_length_fills({lz_buffer.get(), produced}, raw_size)) return failure(kStreamEnds);
  }

  Image image(width, height);
  std::unique_ptr<uint8_t[]> raw_buffer;
  std::span<uint8_t> raw(reinterpret_cast<uint8_t*>(image.pixels.data()), pixel_bytes);
  if (raw_size != pixel_bytes) {
    // Another pixel width only sizes the raw buffer; the picture takes its first bytes.
    raw_buffer = std::make_unique_for_overwrite<uint8_t[]>(raw_size);
    raw = {raw_buffer.get(), raw_size};
  }
  DeltaFollower delta(raw, flags & kDeltaFlag);
  if (run_length) {
    if (const char* error = run_length_decode({lz_buffer.get(), produced}, raw, delta))
      return failure(error);
  } else if (const char* error = lz_decode(packed, raw, raw.size(), produced, delta)) {
    return failure(error);
  }
  delta.finish();
  if (raw_buffer)
    std::memcpy(image.pixels.data(), raw_buffer.get(), std::min(raw_size, pixel_bytes));
  return {std::move(image), {}};
}

}  // namespace zefr
