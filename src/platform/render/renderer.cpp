// Blend state, the axis-aligned draws (at a point, cut, stretched) and boxes.
#include "platform/render/renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/clip.h"

namespace zefr {

using render::clip_span;
using render::Span;

void Renderer::set_blend(BlendMode mode, int alpha) {
  params_.mode = mode;
  params_.alpha = std::clamp(alpha, 0, 255);
}

void Renderer::set_brightness(int r, int g, int b) {
  params_.bright_r = std::clamp(r, 0, 255);
  params_.bright_g = std::clamp(g, 0, 255);
  params_.bright_b = std::clamp(b, 0, 255);
}

render::BlendParams Renderer::params(bool transparent) const {
  render::BlendParams p = params_;
  p.transparent = transparent;
  return p;
}

render::Box Renderer::area(const Image& target) const {
  return render::intersect({0, 0, target.width, target.height}, clip_);
}

void Renderer::draw(Image& target, const Image& src, int x, int y, bool transparent) const {
  draw_cut(target, src, x, y, 0, 0, src.width, src.height, transparent);
}

void Renderer::draw_cut(Image& target, const Image& src, int x, int y, int sx, int sy, int w, int h,
                        bool transparent) const {
  // Cut the part to the source first, moving the destination with it.
  Span cols = clip_span(sx, w, src.width);
  Span rows = clip_span(sy, h, src.height);
  if (cols.count == 0 || rows.count == 0) return;
  int64_t dx = int64_t(x) + cols.skip, dy = int64_t(y) + rows.skip;
  const render::Box a = area(target);
  Span tx = clip_span(dx, cols.count, a.x0, a.x1);
  Span ty = clip_span(dy, rows.count, a.y0, a.y1);
  if (tx.count == 0 || ty.count == 0) return;
  render::BlendParams p = params(transparent);
  for (int j = 0; j < ty.count; ++j) {
    const Pixel* from = &src.at(cols.first + tx.skip, rows.first + ty.skip + j);
    kernels.blend_row(&target.at(tx.first, ty.first + j), from, tx.count, p);
  }
}

namespace {

// Nearest-neighbour steps for `out` destination pixels over `in` source pixels: sample i lies
// at (step / 2 + i * step) >> 16 with step = (in << 16) / out, which stays below `in`.
// Mirrored, the first destination pixel takes the last sample and the step is negative.
struct Steps {
  int64_t first, step;
};

Steps stretch_steps(int in, int64_t out, bool mirrored) {
  int64_t step = (int64_t(in) << 16) / out;
  if (!mirrored) return {step / 2, step};
  return {step / 2 + (out - 1) * step, -step};
}

}  // namespace

void Renderer::draw_stretched(Image& target, const Image& src, int x1, int y1, int x2, int y2,
                              bool transparent) const {
  if (src.empty()) return;
  int64_t w = int64_t(x2) - x1, h = int64_t(y2) - y1;
  if (w == 0 || h == 0) return;
  Steps us = stretch_steps(src.width, w < 0 ? -w : w, w < 0);
  Steps vs = stretch_steps(src.height, h < 0 ? -h : h, h < 0);
  const render::Box a = area(target);
  Span tx = clip_span(std::min<int64_t>(x1, x2), w < 0 ? -w : w, a.x0, a.x1);
  Span ty = clip_span(std::min<int64_t>(y1, y2), h < 0 ? -h : h, a.y0, a.y1);
  if (tx.count == 0 || ty.count == 0) return;
  render::BlendParams p = params(transparent);
  std::vector<Pixel> row(size_t(tx.count));
  int64_t u = us.first + tx.skip * us.step;
  for (int j = 0; j < ty.count; ++j) {
    int sy = int((vs.first + (ty.skip + j) * vs.step) >> 16);
    kernels.stretch_gather(row.data(), &src.at(0, sy), tx.count, u, us.step);
    kernels.blend_row(&target.at(tx.first, ty.first + j), row.data(), tx.count, p);
  }
}

void Renderer::fill_box(Image& target, int x1, int y1, int x2, int y2, Pixel colour,
                        bool filled) const {
  int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  render::BlendParams p = params(false);
  const render::Box a = area(target);
  auto fill = [&](int64_t x, int64_t y, int64_t w, int64_t h) {
    Span tx = clip_span(x, w, a.x0, a.x1);
    Span ty = clip_span(y, h, a.y0, a.y1);
    for (int j = 0; j < ty.count && tx.count > 0; ++j)
      kernels.fill_row(&target.at(tx.first, ty.first + j), tx.count, colour, p);
  };
  int64_t w = right - left, h = bottom - top;
  if (filled || w <= 2 || h <= 2) {
    fill(left, top, w, h);
    return;
  }
  // Each outline pixel once, so adding or subtracting blends do not double the corners.
  fill(left, top, w, 1);
  fill(left, bottom - 1, w, 1);
  fill(left, top + 1, 1, h - 2);
  fill(right - 1, top + 1, 1, h - 2);
}

}  // namespace zefr
