// The per-row operations every draw is built from, as a table of function pointers.
//
// The reference versions (reference_kernels()) are plain and exact; faster versions may be
// put in their place row by row as long as they give the same bytes for every input. Each
// kernel's arithmetic is written down below; all of it is integer.
//
// Shared rules:
//   mul8(x, y)   = round(x * y / 255)           for x, y in 0..255
//   lerp(d, s, a) = round((s * a + d * (255 - a)) / 255)
// where round(n / 255) = (n + 128 + ((n + 128) >> 8)) >> 8, exact for 0 <= n <= 255 * 255.
#pragma once

#include <cstdint>

#include "platform/blend.h"
#include "platform/image.h"

namespace zefr {

namespace render {

// How source pixels meet the target, fixed for one draw.
struct BlendParams {
  BlendMode mode = BlendMode::None;
  int alpha = 255;                                     // blend alpha 0..255
  int bright_r = 255, bright_g = 255, bright_b = 255;  // brightness, multiplies the source colour
  bool transparent = true;                             // false: the source alpha is taken as 255
};

// For one source pixel s (after brightness: c = mul8(s.colour, bright)) with
// sa = transparent ? s.a : 255, and coverage k (255 where no mask is given):
//   None:      a = mul8(sa, k);               d.colour = lerp(d, c, a); d.a = lerp(d.a, 255, a)
//   Alpha:     a = mul8(mul8(sa, alpha), k);  as None
//   Add:       a as Alpha; d.colour = min(255, d + mul8(c, a)); d.a kept
//   Subtract:  a as Alpha; d.colour = max(0, d - mul8(c, a));   d.a kept
//   Multiply:  a as Alpha; d.colour = lerp(d, mul8(d, c), a);   d.a kept
// None ignores the blend alpha; it still honours the source alpha when transparent.
using BlendRowFn = void (*)(Pixel* dst, const Pixel* src, int count, const BlendParams& params);
using BlendRowMaskedFn = void (*)(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count,
                                  const BlendParams& params);
// Blends the single colour `colour` (its alpha ignored: taken as 255) over `count` pixels.
using FillRowFn = void (*)(Pixel* dst, int count, Pixel colour, const BlendParams& params);

// Nearest-neighbour row sampling: out[i] = src_row[(u + i * du) >> 16], u and du 16.16 fixed
// point (du may be negative for a mirrored row). The caller keeps every sample inside the row.
using StretchGatherFn = void (*)(Pixel* out, const Pixel* src_row, int count, int64_t u,
                                 int64_t du);

// Affine sampling: sample i is at (u + i * du, v + i * dv), 16.16 fixed point, taken as source
// pixel (floor(u), floor(v)). Samples outside the source give coverage 0 and a zero pixel;
// inside, coverage 255. With `clamp`, coordinates are clamped into the source instead and every
// coverage is 255.
using AffineGatherFn = void (*)(Pixel* out, uint8_t* coverage, const Image& src, int count,
                                int64_t u, int64_t v, int64_t du, int64_t dv, bool clamp);

// Rule-picture coverage for one row: with r the rule value and t the threshold,
//   edge == 0:  k = r >= t ? 255 : 0
//   edge > 0:   k = clamp((r - t + edge) * 255 / edge, 0, 255)   (integer division)
// so a pixel is fully shown from r = t on and fades out over the `edge` values below t.
using RuleCoverageFn = void (*)(uint8_t* out, const uint8_t* rule, int count, int threshold,
                                int edge);

struct Kernels {
  BlendRowFn blend_row;
  BlendRowMaskedFn blend_row_masked;
  FillRowFn fill_row;
  StretchGatherFn stretch_gather;
  AffineGatherFn affine_gather;
  RuleCoverageFn rule_coverage;
};

const Kernels& reference_kernels();

// The rounding helpers above, for kernels and their tests.
constexpr int div255(int n) {
  return (n + 128 + ((n + 128) >> 8)) >> 8;
}
constexpr int mul8(int x, int y) {
  return div255(x * y);
}
constexpr int lerp8(int d, int s, int a) {
  return div255(s * a + d * (255 - a));
}

}  // namespace render
}  // namespace zefr
