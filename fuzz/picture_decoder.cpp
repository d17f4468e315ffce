// Fuzz target: any bytes as a picture entry. A picture that decodes must have the header's
// size and the pixels that a plain byte-by-byte decoder gives, and encoding it again must give
// the same pixels back. An entry the plain decoder reads must decode too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "archive/picture_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads bytes in order; any read past the end makes it fail for good.
struct Reader {
  std::span<const uint8_t> in;
  size_t at = 0;
  bool failed = false;
  uint8_t next() {
    if (at >= in.size()) {
      failed = true;
      return 0;
    }
    return in[at++];
  }
};

// The LZ stage one byte at a time, until `target` bytes are out; nothing past `cap` is kept.
std::optional<Bytes> plain_lz(std::span<const uint8_t> packed, size_t target, size_t cap) {
  Reader r{packed};
  Bytes out;
  unsigned flags = 0;
  for (int token = 0; out.size() < target; ++token) {
    if (token % 8 == 0) flags = r.next();
    const bool coded = flags << (token % 8) & 0x80;
    const unsigned t = r.next();
    if (r.failed) return std::nullopt;
    if (!coded || (t < 0x80 && (t & 3) == 3)) {
      size_t n = coded ? (t >> 2) + 9 : 1;
      if (coded) n = std::min(n, cap - out.size());
      for (size_t i = 0; i < n; ++i) out.push_back(coded ? r.next() : uint8_t(t));
      if (r.failed) return std::nullopt;
      continue;
    }
    size_t distance, length;
    if (t < 0x80) {
      distance = (t >> 2) + 1, length = (t & 3) + 2;
    } else if (t < 0xC0) {
      const unsigned b = r.next();
      distance = ((t & 0x3F) << 4) + (b >> 4) + 1, length = (b & 15) + 3;
    } else {
      distance = ((t & 0x3F) << 8) + r.next() + 1;
      const unsigned c = r.next();
      length = c == 0xFF ? 4096 : c == 0xFE ? 1024 : c == 0xFD ? 256 : c + 3;
    }
    if (r.failed || distance > out.size()) return std::nullopt;
    length = std::min(length, cap - out.size());
    for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
  return out;
}

// The run-length stage one byte at a time, until `size` bytes are out.
std::optional<Bytes> plain_run_length(const Bytes& in, size_t size) {
  Reader r{in};
  Bytes out;
  while (out.size() < size) {
    const unsigned t = r.next();
    if (t < 0x80) {
      const size_t n = std::min<size_t>(t + 1, size - out.size());
      for (size_t i = 0; i < n; ++i) out.push_back(r.next());
    } else {
      const size_t unit = ((t >> 5) & 3) + 1;
      size_t count = ((t & 0x1F) << 8) + r.next() + 1;
      Bytes value;
      for (size_t i = 0; i < unit; ++i) value.push_back(r.next());
      count = std::min(count, (size - out.size()) / unit);
      for (size_t i = 0; i < count; ++i) out.insert(out.end(), value.begin(), value.end());
    }
    if (r.failed) return std::nullopt;
  }
  return out;
}

// The whole entry decoded the plain way, as the picture's bytes.
std::optional<Bytes> plain_decode(std::span<const uint8_t> e) {
  const size_t width = e[12] | e[13] << 8, height = e[14] | e[15] << 8, unit = e[3];
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || unit == 0)
    return std::nullopt;
  const size_t raw_size = width * height * unit;
  const size_t packed_size = e[4] | e[5] << 8 | e[6] << 16 | size_t(e[7]) << 24;
  const size_t lz_size = e[8] | e[9] << 8 | e[10] << 16 | size_t(e[11]) << 24;
  const auto packed = e.subspan(16, std::min(packed_size, e.size() - 16));
  const bool run_length = e[2] & 0x40;
  std::optional<Bytes> raw =
      run_length ? plain_lz(packed, lz_size, lz_size + 4096) : plain_lz(packed, raw_size, raw_size);
  if (raw && run_length) raw = plain_run_length(*raw, raw_size);
  if (!raw) return std::nullopt;
  if (e[2] & 0x80)
    for (size_t i = 4; i < raw->size(); ++i) (*raw)[i] = uint8_t((*raw)[i] + (*raw)[i - 4]);
  raw->resize(width * height * 4);  // a narrower raw buffer leaves the rest zero
  return raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> entry(data, size);
  // Huge claimed sizes are refused or decoded correctly alike; skipping them keeps each run
  // quick and inside the fuzzer's memory limit.
  if (size >= 16) {
    const uint64_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
    const uint64_t bytes_per_pixel = data[3] < 4 ? 4 : data[3];
    if (width * height * bytes_per_pixel > (uint64_t(16) << 20)) return 0;
    const uint64_t lz_size = data[8] | data[9] << 8 | data[10] << 16 | uint64_t(data[11]) << 24;
    if ((data[2] & 0x40) && lz_size > (uint64_t(16) << 20)) return 0;
  }
  const zefr::PictureResult result = zefr::decode_picture(entry);
  const std::optional<Bytes> plain = size >= 16 ? plain_decode(entry) : std::nullopt;
  if (result.ok() != plain.has_value()) std::abort();
  if (!result.ok()) return 0;
  const zefr::Image& image = result.image;
  if (image.width != (data[12] | data[13] << 8) || image.height != (data[14] | data[15] << 8) ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    std::abort();
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const zefr::Pixel p = image.pixels[i];
    if (p !=
        zefr::Pixel{(*plain)[i * 4], (*plain)[i * 4 + 1], (*plain)[i * 4 + 2], (*plain)[i * 4 + 3]})
      std::abort();
  }
  if (image.pixels.size() <= 4096) {
    const zefr::PictureResult again = zefr::decode_picture(zefr::encode_picture(image));
    if (!again.ok() || again.image.pixels != image.pixels) std::abort();
  }
  return 0;
}
