// The AVX-512 row kernels: sixteen pixels at a time (AVX-512 F and BW), and gathers for
// turned rows. Compiled for AVX-512; handed out only when the processor has it.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/render/fast/fast_kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
// GCC 12's own AVX-512 header starts some vectors deliberately undefined and then warns about
// them when optimising.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace zefr::render {
namespace {

// Vector operations that the shared row code included below is written against; one V holds
// sixteen BGRA pixels.
struct O {
  using V = __m512i;
  static constexpr int kPixels = 16;
  static V load(const Pixel* p) { return _mm512_loadu_si512(p); }
  static void store(Pixel* p, V v) { _mm512_storeu_si512(p, v); }
  static V zero() { return _mm512_setzero_si512(); }
  static V set16(int x) { return _mm512_set1_epi16(short(x)); }
  static V set16x4(int b, int g, int r, int a) {
    // A widened pixel fills 64 bits, so one b, g, r, a pattern built in 16-bit lanes is repeated
    // across all eight 64-bit elements.
    const auto lane = [](int x, int at) { return uint64_t(uint16_t(x)) << (16 * at); };
    return _mm512_set1_epi64(int64_t(lane(b, 0) | lane(g, 1) | lane(r, 2) | lane(a, 3)));
  }
  static V set32(uint32_t x) { return _mm512_set1_epi32(int(x)); }
  // Unpacking and packing both work within 128-bit quarters, so pixel order survives.
  static V lo16(V v) { return _mm512_unpacklo_epi8(v, zero()); }
  // lo16 widens bytes 0..7 of each 128-bit quarter and hi16 widens bytes 8..15.
  static V hi16(V v) { return _mm512_unpackhi_epi8(v, zero()); }
  static V pack(V lo, V hi) { return _mm512_packus_epi16(lo, hi); }
  static V add16(V a, V b) { return _mm512_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  // Unsigned and saturating: a result below zero becomes 0.
  static V subs16(V a, V b) { return _mm512_subs_epu16(a, b); }
  static V mul16(V a, V b) { return _mm512_mullo_epi16(a, b); }
  static V mulhi16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V and_(V a, V b) { return _mm512_and_si512(a, b); }
  static V or_(V a, V b) { return _mm512_or_si512(a, b); }
  static V alpha_lanes(V v) {
    // The byte shuffle stays within 128-bit quarters, so the same pattern picking alpha bytes 6,7
    // and 14,15 is copied to all four.
    const V pattern = _mm512_broadcast_i32x4(
        _mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    return _mm512_shuffle_epi8(v, pattern);
  }
  static bool all_alpha_set(V v, V bits) {
    // True only when all sixteen 32-bit elements hold every bit of `bits`.
    return _mm512_cmpeq_epi32_mask(_mm512_and_si512(v, bits), bits) == 0xFFFF;
  }
  // The mask has a bit for each element where v & bits is nonzero; none means no alpha is set.
  static bool no_alpha_set(V v, V bits) { return _mm512_test_epi32_mask(v, bits) == 0; }
  // Sixteen coverage bytes, each repeated over its pixel's four bytes.
  static V coverage(const uint8_t* k) {
    // Loads sixteen bytes, one per pixel.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k));
    // Multiplying the widened byte by 0x01010101 copies it into all four bytes of its pixel.
    return _mm512_mullo_epi32(_mm512_cvtepu8_epi32(bytes), _mm512_set1_epi32(0x01010101));
  }
};

#include "platform/render/fast/simd_rows.inl"

// Whether a 64-bit value can be held in one 32-bit lane.
bool fits32(int64_t x) {
  return x >= INT32_MIN && x <= INT32_MAX;
}

__m512i lane_positions(int64_t start, int64_t step) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm512_add_epi32(_mm512_set1_epi32(int(start)),
                          _mm512_mullo_epi32(lanes, _mm512_set1_epi32(int(step))));
}

void affine_gather(Pixel* out, uint8_t* coverage, const Image& src, int count, int64_t u, int64_t v,
                   int64_t du, int64_t dv, bool clamp) {
  int i = 0;
  // du * 16 is added to every lane per step, so it must fit as one 32-bit addend.
  const bool small_steps = fits32(du * 16) && fits32(dv * 16);
  // Linear positions whose first and last samples fit keep every lane in range; an empty source
  // has nothing to gather from.
  if (count >= 16 && !src.empty() && small_steps && fits32(u) && fits32(v) &&
      fits32(u + int64_t(count - 1) * du) && fits32(v + int64_t(count - 1) * dv)) {
    __m512i x = lane_positions(u, du), y = lane_positions(v, dv);
    const __m512i step_x = _mm512_set1_epi32(int(du * 16)),
                  step_y = _mm512_set1_epi32(int(dv * 16));
    const __m512i width = _mm512_set1_epi32(src.width), height = _mm512_set1_epi32(src.height);
    const __m512i zero = _mm512_setzero_si512();
    // The source is not empty here, so both limits are at least 0.
    const __m512i max_x = _mm512_set1_epi32(src.width - 1),
                  max_y = _mm512_set1_epi32(src.height - 1);
    const void* base = src.pixels.data();
    for (; i + 16 <= count; i += 16) {
      // The arithmetic shift floors the 16.16 coordinate, so -0.5 gives pixel -1.
      __m512i px = _mm512_srai_epi32(x, 16), py = _mm512_srai_epi32(y, 16);
      x = _mm512_add_epi32(x, step_x);
      y = _mm512_add_epi32(y, step_y);
      // Every lane starts inside; only the unclamped path clears bits.
      __mmask16 inside = 0xFFFF;
      if (clamp) {
        px = _mm512_min_epi32(_mm512_max_epi32(px, zero), max_x);
        py = _mm512_min_epi32(_mm512_max_epi32(py, zero), max_y);
      } else {
        // AVX-512 compares straight into a mask, one bit per lane, with no need for sign tricks.
        inside = _mm512_cmpge_epi32_mask(px, zero) & _mm512_cmpge_epi32_mask(py, zero) &
                 _mm512_cmplt_epi32_mask(px, width) & _mm512_cmplt_epi32_mask(py, height);
      }
      // Lanes outside get index 0 as well as a clear mask bit.
      const __m512i idx = _mm512_maskz_add_epi32(inside, _mm512_mullo_epi32(py, width), px);
      // Masked-off lanes keep the zero source value, giving the zero pixel that outside samples
      // require.
      O::store(out + i, _mm512_mask_i32gather_epi32(zero, inside, idx, base, 4));
      // Each inside lane becomes 255, then narrows to one byte, writing all sixteen coverage bytes
      // at once: mask 0x00FF gives eight 255s, then eight 0s.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(coverage + i),
                       _mm512_cvtepi32_epi8(_mm512_maskz_set1_epi32(inside, 255)));
    }
  }
  // The rest continues at sample i: count 40 runs two vector steps and leaves 8, starting at u +
  // 32 * du.
  if (i < count)
    reference_kernels().affine_gather(out + i, coverage + i, src, count - i, u + i * du, v + i * dv,
                                      du, dv, clamp);
}

bool processor_has_avx512() {
  // Fills in the processor data that __builtin_cpu_supports reads, which may not be ready during
  // static initialisation.
  __builtin_cpu_init();
  // Both are needed: the 16-bit operations above come from BW.
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

}  // namespace

const Kernels* avx512_kernels() {
  // The order must follow the fields of Kernels.
  static const Kernels kAvx512 = {blend_row,      blend_row_masked, fill_row,
                                  stretch_gather, affine_gather,    rule_coverage};
  // Probed once, on the first call; later calls reuse the answer.
  static const bool kSupported = processor_has_avx512();
  return kSupported ? &kAvx512 : nullptr;
}

}  // namespace zefr::render

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif
