// The LZ stage of picture decoding: whole groups of eight tokens with one bounds check each
// while both buffers have room for any group, then token by token up to the ends.
#include <algorithm>
#include <cstring>

#include "archive/picture_format.h"

// Asks the compiler for a select rather than a branch where a condition follows the data.
#if defined(__has_builtin)
#if __has_builtin(__builtin_unpredictable)
#define ZEFR_UNPREDICTABLE(condition) __builtin_unpredictable(condition)
#endif
#endif
#ifndef ZEFR_UNPREDICTABLE
#define ZEFR_UNPREDICTABLE(condition) (condition)
#endif

namespace zefr::picture {
namespace {

// The long form's length by its code c: c + 3, which gives 256 for 0xFD as the format says,
// and 1024 and 4096 for the two codes above.
inline size_t long_length(unsigned c) {
  if (__builtin_expect(c < 0xFE, 1)) return c + 3;
  return c == 0xFF ? 4096 : 1024;
}

inline void copy8(uint8_t* dst, const uint8_t* src) {
  std::memcpy(dst, src, 8);
}
inline void copy16(uint8_t* dst, const uint8_t* src) {
  std::memcpy(dst, src, 16);
}

// Copies a match of `length` bytes from `distance` bytes back; the source may overlap the
// bytes it produces. Moves whole words whose source bytes are all in place already, so up to
// 15 bytes past the match may be written too: at least 16 bytes of the buffer must lie past
// the match. Later tokens overwrite them.
inline void copy_match(uint8_t* dst, size_t distance, size_t length) {
  const uint8_t* src = dst - distance;
  if (distance >= 16) {
    copy16(dst, src);
    for (size_t i = 16; i < length; i += 16) copy16(dst + i, src + i);
  } else if (length <= 16) {
    if (distance >= 8) {
      copy8(dst, src);
      copy8(dst + 8, src + 8);
    } else if (distance >= 4 && length <= 4) {
      std::memcpy(dst, src, 4);
    } else {
      for (size_t i = 0; i < length; ++i) dst[i] = src[i];
    }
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

// Most input and output one group of eight tokens can take: the flag byte and eight literal
// runs of 40 (a match token's next two bytes are read whatever its form); eight 4096-byte
// matches plus the bytes a match copy writes past its end.
constexpr size_t kGroupMaxInput = 1 + 8 * (1 + kLiteralRunMax);
constexpr size_t kGroupMaxOutput = 8 * 4096 + 16;

}  // namespace

const char* lz_decode(std::span<const uint8_t> in, std::span<uint8_t> out, size_t target,
                      size_t& produced, DeltaFollower& delta) {
  const uint8_t* src = in.data();
  const size_t src_size = in.size();
  uint8_t* dst = out.data();
  const size_t capacity = out.size();
  size_t ip = 0, op = 0;

  // Whole groups while any group fits in what is left of both buffers: one check per group.
  // The target lies beyond such a group too, since it is never past the end of `out`.
  while (src_size - ip >= kGroupMaxInput && capacity - op >= kGroupMaxOutput) {
    // Bytes further back than the farthest match are final.
    delta.settled(op > size_t(kLongMatchMaxDistance) ? op - kLongMatchMaxDistance : 0);
    // Flag bits shifted to the top of a word, with a stop bit after the eighth token.
    uint32_t flags = uint32_t(src[ip++]) << 24 | 0x800000;
    for (;;) {
      // Consecutive literal tokens move as one 8-byte word.
      const int literals = __builtin_clz(flags);
      copy8(dst + op, src + ip);
      op += size_t(literals);
      ip += size_t(literals);
      flags <<= literals;
      if (flags == 0x80000000u) break;  // only the stop bit is left
      flags <<= 1;
      const unsigned t = src[ip];
      if ((t & 0x83) == 3) {
        std::memcpy(dst + op, src + ip + 1, kLiteralRunMax);  // the unused tail is overwritten
        const size_t n = (t >> 2) + kLiteralRunMin;
        ip += 1 + n;
        op += n;
        continue;
      }
      // The three match forms worked out side by side and picked by selects, not branches:
      // in noisy areas the form changes from token to token and would defeat prediction.
      const unsigned b = src[ip + 1], c = src[ip + 2];
      const unsigned form = t >> 6;  // 0 and 1 short, 2 medium, 3 long
      const bool is_medium = ZEFR_UNPREDICTABLE(form == 2);
      const bool is_long = ZEFR_UNPREDICTABLE(form == 3);
      size_t distance = is_long ? ((t & 0x3F) << 8) + b + 1 : (t >> 2) + 1;
      distance = is_medium ? ((t & 0x3F) << 4) + (b >> 4) + 1 : distance;
      const size_t long_form_length = long_length(c);  // outside the select, which stays one
      size_t length = is_long ? long_form_length : (t & 3) + 2;
      length = is_medium ? (b & 0x0F) + 3 : length;
      ip += form | (~t >> 7 & 1);  // 1, 1, 2, 3 bytes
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
    if (t < 0x80 && (t & 3) == 3) {
      const size_t n = std::min<size_t>((t >> 2) + kLiteralRunMin, capacity - op);
      if (n > src_size - ip) return kStreamEnds;
      std::memcpy(dst + op, src + ip, n);
      ip += n;
      op += n;
      continue;
    }
    size_t length, distance;
    if (t < 0x80) {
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

}  // namespace zefr::picture
