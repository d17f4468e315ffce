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

}  // namespace zefr::picture
