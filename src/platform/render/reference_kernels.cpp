// The reference row kernels: the plainest code that follows the rules in kernels.h.
#include <algorithm>

#include "platform/render/kernels.h"

namespace zefr::render {
namespace {

// Blends one pixel whose colour already carries the brightness; `a` is the effective alpha.
void blend_pixel(Pixel& d, int r, int g, int b, int a, BlendMode mode) {
  // None and Alpha blend the same way, and only they move the destination alpha toward 255; Add,
  // Subtract and Multiply leave d.a as it was.
  switch (mode) {
    case BlendMode::None:
    case BlendMode::Alpha:
      d.r = uint8_t(lerp8(d.r, r, a));
      d.g = uint8_t(lerp8(d.g, g, a));
      d.b = uint8_t(lerp8(d.b, b, a));
      d.a = uint8_t(lerp8(d.a, 255, a));
      break;
    // The source is scaled by the effective alpha and the sum saturates per channel, so 200 plus
    // 100 stays at 255.
    case BlendMode::Add:
      d.r = uint8_t(std::min(255, d.r + mul8(r, a)));
      d.g = uint8_t(std::min(255, d.g + mul8(g, a)));
      d.b = uint8_t(std::min(255, d.b + mul8(b, a)));
      break;
    case BlendMode::Subtract:
      d.r = uint8_t(std::max(0, d.r - mul8(r, a)));
      d.g = uint8_t(std::max(0, d.g - mul8(g, a)));
      d.b = uint8_t(std::max(0, d.b - mul8(b, a)));
      break;
    // Multiply lerps from the destination toward destination times source, so an effective alpha
    // of 0 leaves the pixel as it was.
    case BlendMode::Multiply:
      d.r = uint8_t(lerp8(d.r, mul8(d.r, r), a));
      d.g = uint8_t(lerp8(d.g, mul8(d.g, g), a));
      d.b = uint8_t(lerp8(d.b, mul8(d.b, b), a));
      break;
  }
}

// Effective alpha of a source pixel with source alpha `sa` and coverage `k`.
int effective_alpha(int sa, int k, const BlendParams& p) {
  // In None mode the renderer's blend alpha is left out, and only the source alpha and the
  // coverage count.
  int a = p.mode == BlendMode::None ? sa : mul8(sa, p.alpha);
  return mul8(a, k);
}

void blend_one(Pixel& d, Pixel s, int k, const BlendParams& p) {
  // Without transparency the source's own alpha is replaced by 255, so only the blend alpha and
  // the coverage decide.
  int sa = p.transparent ? s.a : 255;
  int a = effective_alpha(sa, k, p);
  blend_pixel(d, mul8(s.r, p.bright_r), mul8(s.g, p.bright_g), mul8(s.b, p.bright_b), a, p.mode);
}

void blend_row(Pixel* dst, const Pixel* src, int count, const BlendParams& p) {
  for (int i = 0; i < count; ++i) blend_one(dst[i], src[i], 255, p);
}

void blend_row_masked(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count,
                      const BlendParams& p) {
  for (int i = 0; i < count; ++i) blend_one(dst[i], src[i], coverage[i], p);
}

void fill_row(Pixel* dst, int count, Pixel colour, const BlendParams& p) {
  BlendParams opaque = p;
  opaque.transparent = false;
  for (int i = 0; i < count; ++i) blend_one(dst[i], colour, 255, opaque);
}

void stretch_gather(Pixel* out, const Pixel* src_row, int count, int64_t u, int64_t du) {
  // u and du are 16.16 fixed point and the integer part picks the column: u = 0x8000 with du =
  // 0x20000 takes columns 0, 2, 4 and so on. The caller keeps every index inside src_row.
  for (int i = 0; i < count; ++i) out[i] = src_row[(u + i * du) >> 16];
}

void affine_gather(Pixel* out, uint8_t* coverage, const Image& src, int count, int64_t u, int64_t v,
                   int64_t du, int64_t dv, bool clamp) {
  for (int i = 0; i < count; ++i) {
    // The arithmetic shift floors, so u = -0x8000 gives column -1, which falls outside the source
    // instead of landing on column 0.
    int64_t x = (u + i * du) >> 16;
    int64_t y = (v + i * dv) >> 16;
    // With clamping, every sample lands inside the source, so coverage is always 255 and the edge
    // pixels repeat.
    if (clamp) {
      x = std::clamp<int64_t>(x, 0, src.width - 1);
      y = std::clamp<int64_t>(y, 0, src.height - 1);
    }
    bool inside = x >= 0 && y >= 0 && x < src.width && y < src.height;
    // A sample outside the source becomes a default Pixel with coverage 0, which scales its
    // effective alpha by zero.
    out[i] = inside ? src.at(int(x), int(y)) : Pixel{};
    coverage[i] = inside ? 255 : 0;
  }
}

void rule_coverage(uint8_t* out, const uint8_t* rule, int count, int threshold, int edge) {
  for (int i = 0; i < count; ++i) {
    int r = rule[i];
    // A positive edge gives a linear ramp that reaches full coverage at the threshold. With
    // threshold 100 and edge 50, r = 50 gives 0, r = 75 gives 25 * 255 / 50 = 127, and r = 100
    // gives 255.
    int k = edge <= 0 ? (r >= threshold ? 255 : 0)
                      : std::clamp((r - threshold + edge) * 255 / edge, 0, 255);
    out[i] = uint8_t(k);
  }
}

// The table is filled by position, so this order must follow the order of the members of Kernels.
constexpr Kernels kReference = {blend_row,      blend_row_masked, fill_row,
                                stretch_gather, affine_gather,    rule_coverage};

}  // namespace

// The renderer copies this table into its kernels member, so one renderer can replace single
// entries without touching the table.
const Kernels& reference_kernels() {
  return kReference;
}

}  // namespace zefr::render
