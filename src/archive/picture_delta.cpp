// The delta stage: four interleaved byte channels (stride 4), each stored as differences to
// the same channel of the previous pixel, modulo 256.
#include <cstring>

#include "archive/picture_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zefr::picture {

void delta_encode(std::span<uint8_t> bytes) {
  for (size_t i = bytes.size(); i-- > 4;) bytes[i] = uint8_t(bytes[i] - bytes[i - 4]);
}

void delta_decode(std::span<uint8_t> bytes) {
  delta_decode(bytes, 0, bytes.size());
}

namespace {

#if defined(__SSE2__)
// Running sums over the four 4-byte lanes of `v`, byte by byte: a, a+b, a+b+c, a+b+c+d.
inline __m128i lane_prefix_sums(__m128i v) {
  v = _mm_add_epi8(v, _mm_slli_epi64(v, 32));  // a, a+b, c, c+d
  const __m128i upper_half = _mm_set_epi32(-1, -1, 0, 0);
  return _mm_add_epi8(v, _mm_and_si128(_mm_shuffle_epi32(v, 0x55), upper_half));
}

// Eight pixels a step from `i` (at least 4) while they fit before `to`; returns where it stops.
// Each half gets the running sums of its own four lanes and the second half adds the first
// half's total; the pixel before them comes last, and the next step's is this one's plus the
// step's total, so one step waits on the previous one for a single add.
size_t delta_decode_sse2(uint8_t* p, size_t i, size_t to) {
  uint32_t before;
  std::memcpy(&before, p + i - 4, 4);
  __m128i last = _mm_set1_epi32(int32_t(before));
  for (; i + 32 <= to; i += 32) {
    __m128i lo = lane_prefix_sums(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    __m128i hi = lane_prefix_sums(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)));
    hi = _mm_add_epi8(hi, _mm_shuffle_epi32(lo, 0xFF));
    const __m128i total = _mm_shuffle_epi32(hi, 0xFF);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(lo, last));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 16), _mm_add_epi8(hi, last));
    last = _mm_add_epi8(last, total);
  }
  return i;
}
#endif

}  // namespace

void delta_decode(std::span<uint8_t> bytes, size_t from, size_t to) {
  uint8_t* p = bytes.data();
  // The first pixel's bytes follow a running sum of zero: they stay as they are.
  size_t i = from < 4 ? 4 : from;
#if defined(__SSE2__)
  if (i + 32 <= to) i = delta_decode_sse2(p, i, to);
#endif
  for (; i < to; ++i) p[i] = uint8_t(p[i] + p[i - 4]);
}

bool DeltaFollower::repeat_pixel_before(size_t at, size_t length) {
  if (next_ == kNever || at < 4) return false;
  catch_up(at);
  uint8_t* p = bytes_.data() + at;
  if (length > 4)
    repeat_backwards(p, 4, length);
  else
    for (size_t i = 0; i < length; ++i) p[i] = (p - 4)[i];
  done_ = at + length;
  next_ = done_ + kBlock;
  return true;
}

}  // namespace zefr::picture
