// Private to the picture codec: the header layout, the stage flags and the stage helpers that
// the decoder and the encoder share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zefr::picture {

// Header, little-endian:
//   0  2  unused          2  1  stage flags        3  1  bytes per pixel B
//   4  4  packed size P   8  4  LZ output size M (run-length stage only)
//  12  2  width W        14  2  height H
constexpr size_t kHeaderSize = 16;
constexpr uint8_t kRunLengthFlag = 0x40;
constexpr uint8_t kDeltaFlag = 0x80;
constexpr uint8_t kBytesPerPixel = 4;

// Bytes a final LZ token may write past the target length (a 4096-byte match).
constexpr size_t kLzSlack = 4096;

// LZ token forms (flag bit 1), by first byte t:
//   t < 0x80, t & 3 == 3   literal run of (t >> 2) + 9 bytes
//   t < 0x80               match, length (t & 3) + 2, distance (t >> 2) + 1
//   0x80 <= t < 0xC0, b    match, length (b & 15) + 3, distance ((t & 0x3F) << 4) + (b >> 4) + 1
//   t >= 0xC0, b, c        match, distance ((t & 0x3F) << 8) + b + 1, length by c:
//                          0xFF 4096, 0xFE 1024, 0xFD 256, else c + 3
constexpr int kLiteralRunMin = 9, kLiteralRunMax = 40;
constexpr int kShortMatchMaxLength = 4, kShortMatchMaxDistance = 32;
constexpr int kMediumMatchMaxLength = 18, kMediumMatchMaxDistance = 1024;
constexpr int kLongMatchMaxDistance = 16384;
constexpr int kMatchMinLength = 2;

// Run-length tokens, by first byte t:
//   t < 0x80   (t + 1) literal bytes follow
//   t >= 0x80  next byte n; count ((t & 0x1F) << 8) + n + 1 of a unit of ((t >> 5) & 3) + 1
//              bytes, whose value follows
constexpr int kRunLiteralMax = 128;
constexpr int kRunCountMax = 8192;

// Packed LZ stream of `in`.
std::vector<uint8_t> lz_compress(std::span<const uint8_t> in);

// Run-length stream of `in`.
std::vector<uint8_t> run_length_encode(std::span<const uint8_t> in);

// Replaces each byte by its difference to the byte four places before (the same channel of the
// previous pixel); delta_decode undoes it.
void delta_encode(std::span<uint8_t> bytes);
void delta_decode(std::span<uint8_t> bytes);

// Undoes the delta stage for the bytes from `from` to `to`, the bytes before `from` being done.
void delta_decode(std::span<uint8_t> bytes, size_t from, size_t to);

// Runs the delta stage behind the stage that writes the bytes, a block at a time, while the
// block is still in cache. A follower that is not active does nothing.
class DeltaFollower {
 public:
  DeltaFollower(std::span<uint8_t> bytes, bool active)
      : bytes_(bytes), next_(active ? kBlock : kNever) {}

  // The bytes before `end` are final: the writing stage will not read or change them again.
  void settled(size_t end) {
    if (end >= next_) catch_up(end);
  }
  // Writes `length` bytes from `at` whose differences are all zero: the delta stage makes each
  // a repeat of the byte four places before, so the run repeats the pixel before it. False
  // (nothing written) when the follower is not active or `at` is inside the first pixel.
  bool repeat_pixel_before(size_t at, size_t length);
  // The writing stage is done with every byte.
  void finish() {
    if (next_ != kNever) catch_up(bytes_.size());
  }

 private:
  static constexpr size_t kBlock = 8192;
  static constexpr size_t kNever = ~size_t(0);

  void catch_up(size_t end) {
    delta_decode(bytes_, done_, end);
    done_ = end;
    next_ = end + kBlock;
  }

  std::span<uint8_t> bytes_;
  size_t done_ = 0;
  size_t next_;
};

// The LZ stage: decodes `in` into `out` until `target` bytes are out; a final token may run on
// up to the end of `out` (never further). Tells `delta` which bytes no later match can read.
// Returns an error or nullptr, with the bytes written in `produced`.
const char* lz_decode(std::span<const uint8_t> in, std::span<uint8_t> out, size_t target,
                      size_t& produced, DeltaFollower& delta);

// The run-length stage: decodes `in` until `out` is full, telling `delta` as bytes are done.
// Returns an error or nullptr.
// Whether the run-length stream `in` fills `out_size` bytes, walked as run_length_decode walks
// it but without writing: a header can claim far more than a small stream holds, and the
// claim is checked before a picture of that size is made.
bool run_length_fills(std::span<const uint8_t> in, size_t out_size);

const char* run_length_decode(std::span<const uint8_t> in, std::span<uint8_t> out,
                              DeltaFollower& delta);

// Repeats the `period` bytes just before `dst` over `length` bytes; `period` < `length`.
void repeat_backwards(uint8_t* dst, size_t period, size_t length);

constexpr const char* kStreamEnds = "packed stream ends before the picture is complete";
constexpr const char* kBeforeStart = "match reaches before the start of the picture";

}  // namespace zefr::picture
