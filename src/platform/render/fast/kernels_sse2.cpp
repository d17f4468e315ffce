// The SSE2 row kernels: four pixels at a time. SSE2 has no gather, so turned rows are sampled
// by the reference kernel.
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/render/fast/fast_kernels.h"

namespace zefr::render {
namespace {

// Vector operations that the shared row code included below is written against; one V holds four
// BGRA pixels.
struct O {
  using V = __m128i;
  static constexpr int kPixels = 4;
  static V load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void store(Pixel* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V zero() { return _mm_setzero_si128(); }
  static V set16(int x) { return _mm_set1_epi16(short(x)); }
  // One widened pixel fills four 16-bit lanes, so the constant covers two pixels, matching lo16 or
  // hi16.
  static V set16x4(int b, int g, int r, int a) {
    return _mm_setr_epi16(short(b), short(g), short(r), short(a), short(b), short(g), short(r),
                          short(a));
  }
  static V set32(uint32_t x) { return _mm_set1_epi32(int(x)); }
  // Widens pixels 0 and 1 (bytes 0..7) to 16 bits; hi16 does pixels 2 and 3.
  static V lo16(V v) { return _mm_unpacklo_epi8(v, zero()); }
  static V hi16(V v) { return _mm_unpackhi_epi8(v, zero()); }
  static V pack(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V subs16(V a, V b) { return _mm_subs_epu16(a, b); }
  static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V mulhi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V and_(V a, V b) { return _mm_and_si128(a, b); }
  static V or_(V a, V b) { return _mm_or_si128(a, b); }
  // Control 0xFF copies lane 3, the first widened pixel's alpha, over lanes 0..3, and in the upper
  // half copies lane 7 over lanes 4..7.
  static V alpha_lanes(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
  static bool all_alpha_set(V v, V bits) {
    // The 32-bit compare makes four all-ones elements, so the byte mask is 0xFFFF only when every
    // pixel holds all of `bits`.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, bits), bits)) == 0xFFFF;
  }
  static bool no_alpha_set(V v, V bits) {
    // Compares v & bits with zero per pixel: 0xFFFF only when none has any of `bits`.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, bits), zero())) == 0xFFFF;
  }
  // Four coverage bytes, each repeated over its pixel's four bytes.
  static V coverage(const uint8_t* k) {
    int32_t bytes;
    // memcpy reads the four bytes with no alignment requirement.
    std::memcpy(&bytes, k, 4);
    const V x = _mm_cvtsi32_si128(bytes);
    // Each unpack doubles every entry: bytes a b c d become aa bb cc dd, then aaaa bbbb cccc dddd.
    const V pairs = _mm_unpacklo_epi8(x, x);
    return _mm_unpacklo_epi16(pairs, pairs);
  }
};

#include "platform/render/fast/simd_rows.inl"

}  // namespace

const Kernels& sse2_kernels() {
  // The order must follow the fields of Kernels; the reference affine_gather fills its slot.
  static const Kernels kSse2 = {
      blend_row,    blend_row_masked, fill_row, stretch_gather, reference_kernels().affine_gather,
      rule_coverage};
  // Built once, on the first call, and never checked against the processor.
  return kSse2;
}

}  // namespace zefr::render
