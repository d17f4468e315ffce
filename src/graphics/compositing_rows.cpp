/*
 * Row kernels for plain and keep-coverage blending over n pixels. With SSE2, blocks of four go
 * through blend4 and select. The remaining zero to three pixels, or every pixel without SSE2, use
 * blend_byte one at a time, giving the same bytes either way.
 */
#include "graphics/compositing_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zefr::compositing {
namespace {

#if defined(__SSE2__)
// Blends the colour bytes of four pixels; each 16-bit product stays below 65536
// ((255 - a) * d + a * s <= 255 * 255), so the arithmetic is exact.
inline __m128i blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i a = _mm_srli_epi32(s, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // alpha in both 16-bit halves of each pixel
  // Each 32-bit lane now holds its pixel's alpha twice. Unpacking pairs those lanes so they line
  // up with the two pixels that each 8-to-16 unpack of d and s produces.
  const __m128i a_lo = _mm_unpacklo_epi32(a, a), a_hi = _mm_unpackhi_epi32(a, a);
  const auto half = [&](__m128i dd, __m128i ss, __m128i aa) {
    const __m128i mixed =
        _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(c255, aa), dd), _mm_mullo_epi16(aa, ss));
    return _mm_srli_epi16(mixed, 8);
  };
  const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), a_lo);
  const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), a_hi);
  // Every lane is at most 254 after the shift, so the saturating pack never clips. The alpha
  // lane's result is replaced by the callers' select.
  return _mm_packus_epi16(lo, hi);
}

inline __m128i alpha_bytes() {
  return _mm_set1_epi32(int(0xFF000000u));
}

inline __m128i load(const Pixel* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(Pixel* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
inline __m128i select(__m128i mask, __m128i if_set, __m128i if_clear) {
  return _mm_or_si128(_mm_and_si128(mask, if_set), _mm_andnot_si128(mask, if_clear));
}
#endif

inline void blend_pixel(Pixel& d, Pixel s) {
  d.b = blend_byte(d.b, s.b, s.a);
  d.g = blend_byte(d.g, s.g, s.a);
  d.r = blend_byte(d.r, s.r, s.a);
}

}  // namespace

void blend_row(Pixel* d, const Pixel* s, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i dv = load(d + i);
    // The mask keeps the destination's alpha bytes and takes the blended colour bytes.
    store(d + i, select(alpha_bytes(), dv, blend4(dv, load(s + i))));
  }
#endif
  // The tail: up to three pixels with SSE2, all of them without.
  for (; i < n; ++i) blend_pixel(d[i], s[i]);
}

void blend_row_keep_coverage(Pixel* d, const Pixel* s, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i dv = load(d + i), sv = load(s + i);
    // In the alpha byte, the unsigned byte maximum gives the larger coverage of the two.
    const __m128i blended = select(alpha_bytes(), _mm_max_epu8(dv, sv), blend4(dv, sv));
    // All ones for each pixel whose source alpha is zero, so that pixel is stored back unchanged.
    const __m128i transparent =
        _mm_cmpeq_epi32(_mm_and_si128(sv, alpha_bytes()), _mm_setzero_si128());
    store(d + i, select(transparent, dv, blended));
  }
#endif
  for (; i < n; ++i) {
    if (s[i].a == 0) continue;
    blend_pixel(d[i], s[i]);
    d[i].a = std::max(d[i].a, s[i].a);
  }
}

}  // namespace zefr::compositing
