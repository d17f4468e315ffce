// Private to compositing: the row kernels of the frequent operations, four pixels at a time
// where the processor allows, bit-exact with the per-pixel arithmetic.
#pragma once

#include <cstddef>

#include "platform/image.h"

namespace zefr::compositing {

inline uint8_t blend_byte(unsigned d, unsigned s, unsigned a) {
  return uint8_t(((255 - a) * d + a * s) >> 8);
}

// Colour bytes of `s` blended over `d` by the source alpha; alpha of `d` kept.
void blend_row(Pixel* d, const Pixel* s, size_t n);

// As blend_row, but a transparent source pixel is passed over and the alpha becomes the
// larger of the two.
void blend_row_keep_coverage(Pixel* d, const Pixel* s, size_t n);

}  // namespace zefr::compositing
