// Picture decoding: header, LZ stage, run-length stage, delta stage.
#include "archive/picture_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "archive/picture_format.h"

namespace zefr {

// Decoded bytes land straight in the picture's pixels, which must be blue, green, red, alpha.
static_assert(sizeof(Pixel) == 4 && offsetof(Pixel, b) == 0 && offsetof(Pixel, g) == 1 &&
              offsetof(Pixel, r) == 2 && offsetof(Pixel, a) == 3);

namespace {

using namespace picture;

constexpr const char* kStreamEnds = "packed stream ends before the picture is complete";
constexpr const char* kBeforeStart = "match reaches before the start of the picture";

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

// Repeats the `period` bytes just before `dst` over `length` bytes; `period` < `length`.
// Copies one period, then doubles the copied span, which stays a whole number of periods.
void repeat_backwards(uint8_t* dst, size_t period, size_t length) {
  std::memcpy(dst, dst - period, period);
  size_t done = period;
  while (done < length) {
    const size_t n = std::min(done, length - done);
    std::memcpy(dst + done, dst, n);
    done += n;
  }
}

// Copies a match of `length` bytes from `distance` bytes back; the source may overlap the
// bytes it produces. At least 16 bytes of the buffer must lie past `dst` and past the match:
// short matches move whole words and may write up to 16 bytes, which later tokens overwrite.
inline void copy_match(uint8_t* dst, size_t distance, size_t length) {
  const uint8_t* src = dst - distance;
  if (length <= 16) {
    if (distance >= 8) {
      // Two 8-byte moves, each reading only bytes already written.
      std::memcpy(dst, src, 8);
      std::memcpy(dst + 8, src + 8, 8);
    } else if (distance >= 4 && length <= 4) {
      std::memcpy(dst, src, 4);
    } else {
      for (size_t i = 0; i < length; ++i) dst[i] = src[i];
    }
  } else if (distance >= length) {
    std::memcpy(dst, src, length);
  } else if (distance == 1) {
    std::memset(dst, *src, length);
  } else {
    repeat_backwards(dst, distance, length);
  }
}

// A match with no room to spare at the end of the buffer: exact lengths only.
inline void copy_match_exact(uint8_t* dst, size_t distance, size_t length) {
  if (distance >= length)
    std::memcpy(dst, dst - distance, length);
  else if (distance == 1)
    std::memset(dst, dst[-1], length);
  else
    repeat_backwards(dst, distance, length);
}

inline size_t long_length(unsigned c) {
  return c == 0xFF ? 4096 : c == 0xFE ? 1024 : c == 0xFD ? 256 : c + 3;
}

// Most input and output one group of eight tokens can take: the flag byte and eight literal
// runs of 40; eight 4096-byte matches plus the slack of a short copy.
constexpr size_t kGroupMaxInput = 1 + 8 * (1 + kLiteralRunMax);
constexpr size_t kGroupMaxOutput = 8 * 4096 + 16;

// Runs the LZ stage until `target` bytes are out; a final token may run on up to the end of
// `out` (never further). Returns an error or nullptr, with the bytes written in `produced`.
const char* lz_decode(std::span<const uint8_t> in, std::span<uint8_t> out, size_t target,
                      size_t& produced) {
  const uint8_t* src = in.data();
  const size_t src_size = in.size();
  uint8_t* dst = out.data();
  const size_t capacity = out.size();
  size_t ip = 0, op = 0;

  // Whole groups while any group fits in what is left of both buffers: one check per group.
  // The target lies beyond such a group too, since it is never past the end of `out`.
  while (src_size - ip >= kGroupMaxInput && capacity - op >= kGroupMaxOutput) {
    // Flag bits shifted to the top of a word, with a stop bit after the eighth token.
    uint32_t flags = uint32_t(src[ip++]) << 24 | 0x800000;
    for (;;) {
      // Consecutive literal tokens move as one 8-byte word.
      const int literals = __builtin_clz(flags);
      std::memcpy(dst + op, src + ip, 8);
      op += size_t(literals);
      ip += size_t(literals);
      flags <<= literals;
      if (flags == 0x80000000u) break;  // only the stop bit is left
      flags <<= 1;
      const unsigned t = src[ip], b = src[ip + 1], c = src[ip + 2];
      if ((t & 0x83) == 3) {
        std::memcpy(dst + op, src + ip + 1, kLiteralRunMax);  // the unused tail is overwritten
        const size_t n = (t >> 2) + kLiteralRunMin;
        ip += 1 + n;
        op += n;
        continue;
      }
      // The three match forms, worked out side by side and picked without branching.
      const bool is_short = t < 0x80, is_medium = (t & 0xC0) == 0x80;
      const size_t distance = is_short    ? (t >> 2) + 1
                              : is_medium ? ((t & 0x3F) << 4) + (b >> 4) + 1
                                          : ((t & 0x3F) << 8) + b + 1;
      const size_t length = is_short ? (t & 3) + 2 : is_medium ? (b & 0x0F) + 3 : long_length(c);
      ip += is_short ? 1 : is_medium ? 2 : 3;
      if (distance > op) return kBeforeStart;
      copy_match(dst + op, distance, length);
      op += length;
    }
  }

  // The rest token by token, each checked against the ends of both buffers.
  unsigned flags = 0;
  int tokens_left = 0;
  while (op < target) {
    if (tokens_left == 0) {
      if (ip >= src_size) return kStreamEnds;
      flags = src[ip++];
      tokens_left = 8;
    }
    const bool coded = flags & 0x80;
    flags <<= 1;
    --tokens_left;
    if (ip >= src_size) return kStreamEnds;
    if (!coded) {
      dst[op++] = src[ip++];
      continue;
    }
    const unsigned t = src[ip++];
    size_t length, distance;
    if (t < 0x80) {
      if ((t & 3) == 3) {
        const size_t n = std::min<size_t>((t >> 2) + kLiteralRunMin, capacity - op);
        if (n > src_size - ip) return kStreamEnds;
        std::memcpy(dst + op, src + ip, n);
        ip += n;
        op += n;
        continue;
      }
      length = (t & 3) + 2;
      distance = (t >> 2) + 1;
    } else if (t < 0xC0) {
      if (ip >= src_size) return kStreamEnds;
      const unsigned b = src[ip++];
      distance = ((t & 0x3F) << 4) + (b >> 4) + 1;
      length = (b & 0x0F) + 3;
    } else {
      if (src_size - ip < 2) return kStreamEnds;
      distance = ((t & 0x3F) << 8) + src[ip] + 1;
      length = long_length(src[ip + 1]);
      ip += 2;
    }
    if (distance > op) return kBeforeStart;
    length = std::min(length, capacity - op);
    if (capacity - op - length >= 16)
      copy_match(dst + op, distance, length);
    else
      copy_match_exact(dst + op, distance, length);
    op += length;
  }
  produced = op;
  return nullptr;
}

// Runs the run-length stage until `out` is full.
const char* run_length_decode(std::span<const uint8_t> in, std::span<uint8_t> out) {
  const size_t in_size = in.size(), out_size = out.size();
  size_t ip = 0, op = 0;
  while (op < out_size) {
    if (ip >= in_size) return kStreamEnds;
    const unsigned t = in[ip++];
    if (t < 0x80) {
      const size_t n = std::min<size_t>(t + 1, out_size - op);
      if (n > in_size - ip) return kStreamEnds;
      std::memcpy(&out[op], &in[ip], n);
      ip += t + 1;
      op += n;
      continue;
    }
    if (ip >= in_size) return kStreamEnds;
    const size_t unit = ((t >> 5) & 3) + 1;
    size_t count = ((t & 0x1F) << 8) + in[ip++] + 1;
    if (in_size - ip < unit) return kStreamEnds;
    const uint8_t* value = &in[ip];
    ip += unit;
    // A run that would pass the end is cut to the whole units that fit.
    count = std::min(count, (out_size - op) / unit);
    if (count == 0) continue;
    std::memcpy(&out[op], value, unit);
    if (count > 1) repeat_backwards(&out[op + unit], unit, (count - 1) * unit);
    op += count * unit;
  }
  return nullptr;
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

  std::vector<uint8_t> lz_buffer;
  size_t produced = 0;
  if (run_length) {
    lz_buffer.resize(lz_target + kLzSlack);
    if (const char* error = lz_decode(packed, lz_buffer, lz_target, produced))
      return failure(error);
    if (raw_size > kRunLengthMaxRatio * produced)
      return failure("header asks for more bytes than the run-length stream can hold");
  }

  Image image(width, height);
  std::vector<uint8_t> raw_buffer;
  std::span<uint8_t> raw(reinterpret_cast<uint8_t*>(image.pixels.data()), pixel_bytes);
  if (raw_size != pixel_bytes) {
    // Another pixel width only sizes the raw buffer; the picture takes its first bytes.
    raw_buffer.resize(raw_size);
    raw = raw_buffer;
  }
  if (run_length) {
    if (const char* error = run_length_decode(std::span(lz_buffer).first(produced), raw))
      return failure(error);
  } else if (const char* error = lz_decode(packed, raw, raw.size(), produced)) {
    return failure(error);
  }
  if (flags & kDeltaFlag) delta_decode(raw);
  if (!raw_buffer.empty())
    std::memcpy(image.pixels.data(), raw_buffer.data(), std::min(raw_size, pixel_bytes));
  return {std::move(image), {}};
}

}  // namespace zefr
