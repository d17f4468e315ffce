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
  uint8_t* p = bytes.data();
  const size_t size = bytes.size();
  size_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: a prefix sum over the 4-byte lanes, plus the last pixel before them.
  __m128i last = _mm_setzero_si128();
  for (; i + 16 <= size; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi8(v, last);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    last = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
  }
#endif
  for (i = i == 0 ? 4 : i; i < size; ++i) p[i] = uint8_t(p[i] + p[i - 4]);
}

}  // namespace zefr::picture
