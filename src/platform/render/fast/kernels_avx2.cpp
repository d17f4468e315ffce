// The AVX2 row kernels: eight pixels at a time, and gathers for turned rows. The
// whole file is compiled for AVX2; fast_kernels() only hands it out when the processor has it.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/render/fast/fast_kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace zefr::render {
namespace {

// Vector operations that the shared row code included below is written against; one V holds eight
// BGRA pixels.
struct O {
  using V = __m256i;
  static constexpr int kPixels = 8;
  static V load(const Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void store(Pixel* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V zero() { return _mm256_setzero_si256(); }
  // Every 16-bit lane gets x.
  static V set16(int x) { return _mm256_set1_epi16(short(x)); }
  // A per-channel constant in the widened layout lo16 and hi16 produce, where one pixel fills four
  // 16-bit lanes, so it is repeated four times.
  static V set16x4(int b, int g, int r, int a) {
    return _mm256_setr_epi16(short(b), short(g), short(r), short(a), short(b), short(g), short(r),
                             short(a), short(b), short(g), short(r), short(a), short(b), short(g),
                             short(r), short(a));
  }
  static V set32(uint32_t x) { return _mm256_set1_epi32(int(x)); }
  // Unpacking and packing both work within 128-bit halves, so pixel order survives the trip.
  static V lo16(V v) { return _mm256_unpacklo_epi8(v, zero()); }
  // lo16 widens bytes 0..7 of each 128-bit half to 16 bits, and hi16 widens bytes 8..15.
  static V hi16(V v) { return _mm256_unpackhi_epi8(v, zero()); }
  // Saturates each 16-bit lane back to 0..255.
  static V pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  // Unsigned and saturating: a result below zero becomes 0.
  static V subs16(V a, V b) { return _mm256_subs_epu16(a, b); }
  static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  // The high 16 bits of each unsigned 32-bit product.
  static V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V and_(V a, V b) { return _mm256_and_si256(a, b); }
  static V or_(V a, V b) { return _mm256_or_si256(a, b); }
  // Each pixel's alpha lane copied to its four lanes in one byte shuffle.
  static V alpha_lanes(V v) {
    // In widened data, bytes 6,7 and 14,15 of each 128-bit half are the alpha lanes of its two
    // pixels; the pattern is repeated because the shuffle stays within halves.
    const V pattern = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7,
                                       6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(v, pattern);
  }
  // testc is true when every bit of `bits` is also set in v; testz below is true when v & bits is
  // all zero.
  static bool all_alpha_set(V v, V bits) { return _mm256_testc_si256(v, bits) != 0; }
  static bool no_alpha_set(V v, V bits) { return _mm256_testz_si256(v, bits) != 0; }
  // Eight coverage bytes, each repeated over its pixel's four bytes.
  static V coverage(const uint8_t* k) {
    // Loads only eight bytes, one per pixel.
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k));
    // Widening each byte to 32 bits and multiplying by 0x01010101 copies it into all four bytes:
    // 0x7F becomes 0x7F7F7F7F.
    return _mm256_mullo_epi32(_mm256_cvtepu8_epi32(bytes), _mm256_set1_epi32(0x01010101));
  }
};

#include "platform/render/fast/simd_rows.inl"

// Whether a 64-bit value can be held in one 32-bit lane.
bool fits32(int64_t x) {
  return x >= INT32_MIN && x <= INT32_MAX;
}

// Lane j starts at start + j * step in 32-bit arithmetic, so the caller first checks that every
// value fits.
__m256i lane_positions(int64_t start, int64_t step) {
  return _mm256_add_epi32(
      _mm256_set1_epi32(int(start)),
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(int(step))));
}

// Takes eight samples per step with hardware gathers; the tail, and any row whose coordinates
// might not fit 32 bits, goes to the reference kernel, which gives the same bytes.
void affine_gather(Pixel* out, uint8_t* coverage, const Image& src, int count, int64_t u, int64_t v,
                   int64_t du, int64_t dv, bool clamp) {
  int i = 0;
  // du * 8 is added to every lane per step, so it must fit as one 32-bit addend.
  const bool small_steps = fits32(du * 8) && fits32(dv * 8);
  // Positions change linearly, so the first and last samples fitting 32 bits keeps every lane in
  // range; an empty source has nothing to gather from.
  if (count >= 8 && !src.empty() && small_steps && fits32(u) && fits32(v) &&
      fits32(u + int64_t(count - 1) * du) && fits32(v + int64_t(count - 1) * dv)) {
    __m256i x = lane_positions(u, du), y = lane_positions(v, dv);
    const __m256i step_x = _mm256_set1_epi32(int(du * 8)), step_y = _mm256_set1_epi32(int(dv * 8));
    const __m256i width = _mm256_set1_epi32(src.width), height = _mm256_set1_epi32(src.height);
    const __m256i minus_one = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
    const int* base = reinterpret_cast<const int*>(src.pixels.data());
    for (; i + 8 <= count; i += 8) {
      // The arithmetic shift floors the 16.16 coordinate: -0.5 (0xFFFF8000) gives pixel -1, which
      // lies outside.
      __m256i px = _mm256_srai_epi32(x, 16), py = _mm256_srai_epi32(y, 16);
      x = _mm256_add_epi32(x, step_x);
      y = _mm256_add_epi32(y, step_y);
      // Clamped lanes always land inside the picture, so the gather needs no mask and every
      // coverage is 255.
      if (clamp) {
        px = _mm256_min_epi32(_mm256_max_epi32(px, zero), _mm256_add_epi32(width, minus_one));
        py = _mm256_min_epi32(_mm256_max_epi32(py, zero), _mm256_add_epi32(height, minus_one));
        // The index counts pixels; the gather's scale of 4 turns it into a byte offset, a pixel
        // being four bytes.
        const __m256i idx = _mm256_add_epi32(_mm256_mullo_epi32(py, width), px);
        O::store(out + i, _mm256_i32gather_epi32(base, idx, 4));
        std::memset(coverage + i, 255, 8);
        continue;
      }
      // Comparing greater than -1 stands in for >= 0, since AVX2 has only greater-than compares.
      const __m256i inside = _mm256_and_si256(
          _mm256_and_si256(_mm256_cmpgt_epi32(px, minus_one), _mm256_cmpgt_epi32(py, minus_one)),
          _mm256_and_si256(_mm256_cmpgt_epi32(width, px), _mm256_cmpgt_epi32(height, py)));
      // Lanes outside also get index 0, along with a clear mask bit.
      const __m256i idx =
          _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(py, width), px), inside);
      // Masked-off lanes keep the zero source value, giving the zero pixel that outside samples
      // require.
      O::store(out + i, _mm256_mask_i32gather_epi32(zero, base, idx, inside, 4));
      // One bit per lane taken from its sign bit; inside lanes are all ones, so their bit is set.
      const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(inside));
      for (int j = 0; j < 8; ++j) coverage[i + j] = (bits >> j & 1) ? 255 : 0;
    }
  }
  // The rest continues at sample i: count 20 runs two vector steps and leaves 4, starting at u +
  // 16 * du.
  if (i < count)
    reference_kernels().affine_gather(out + i, coverage + i, src, count - i, u + i * du, v + i * dv,
                                      du, dv, clamp);
}

bool processor_has_avx2() {
  // Fills in the processor data that __builtin_cpu_supports reads, which may not be ready when
  // this runs during static initialisation.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

}  // namespace

const Kernels* avx2_kernels() {
  // The order must follow the fields of Kernels; the other four come from the shared row code.
  static const Kernels kAvx2 = {blend_row,      blend_row_masked, fill_row,
                                stretch_gather, affine_gather,    rule_coverage};
  // Probed once, on the first call; later calls reuse the answer.
  static const bool kSupported = processor_has_avx2();
  return kSupported ? &kAvx2 : nullptr;
}

}  // namespace zefr::render

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
