// The software renderer: every draw operation of the kit as exact integer arithmetic over
// BGRA pictures, clipped to the target at every edge. The blend state (mode, blend alpha,
// brightness) belongs to the renderer and applies to every draw until changed.
//
// A clip box can narrow every draw to part of the target: the pixels inside it come out exactly
// as they would without it, and no pixel outside it is touched.
//
// Sampling is nearest-neighbour everywhere. Per-draw setup may use floating point (the
// rotation matrix, a quadrilateral's mapping); it is turned into 16.16 fixed point once, and
// every pixel is then decided with integers only.
#pragma once

#include <array>
#include <string_view>

#include "platform/blend.h"
#include "platform/image.h"
#include "platform/render/clip.h"
#include "platform/render/kernels.h"

namespace zefr {

struct Point {
  int x = 0, y = 0;
};

class Renderer {
 public:
  render::Kernels kernels = render::reference_kernels();

  void set_blend(BlendMode mode, int alpha);  // alpha clamped to 0..255
  void set_brightness(int r, int g, int b);   // each clamped to 0..255; 255 is full
  BlendMode blend_mode() const { return params_.mode; }
  int blend_alpha() const { return params_.alpha; }
  // Draws touch only pixels inside `box` from now on; `kNoClip` lifts it.
  static constexpr render::Box kNoClip{0, 0, 1 << 30, 1 << 30};
  void set_clip(const render::Box& box) { clip_ = box; }
  // The part of `target` draws may touch: all of it, cut to the clip box.
  render::Box area(const Image& target) const;

  // The boxes the draws below of the same arguments can touch, cut to `within` (nothing
  // outside them changes).
  render::Box rotated_box(const Image& src, int x, int y, double px, double py, double scale,
                          double angle, const render::Box& within) const;
  render::Box quad_box(const std::array<Point, 4>& corners, const render::Box& within) const;
  render::Box text_box(int x, int y, std::string_view sjis, const render::Box& within) const;

  // `src` with its top-left corner at (x, y).
  void draw(Image& target, const Image& src, int x, int y, bool transparent) const;
  // The part (sx, sy, w, h) of `src` at (x, y); the part is first cut to the source.
  void draw_cut(Image& target, const Image& src, int x, int y, int sx, int sy, int w, int h,
                bool transparent) const;
  // `src` stretched over the pixels x1..x2-1, y1..y2-1; x2 < x1 or y2 < y1 mirrors it.
  void draw_stretched(Image& target, const Image& src, int x1, int y1, int x2, int y2,
                      bool transparent) const;
  // The source point (px, py) (in source pixels, (0, 0) the top-left corner, (w/2, h/2) the
  // centre) placed at (x, y), scaled and turned `angle` radians clockwise about it.
  void draw_rotated(Image& target, const Image& src, int x, int y, double px, double py,
                    double scale, double angle, bool transparent) const;
  // `src` mapped onto the corners top-left, top-right, bottom-right, bottom-left as two
  // triangles (top-left, top-right, bottom-right) and (top-left, bottom-right, bottom-left),
  // each mapped affinely.
  void draw_quad(Image& target, const Image& src, const std::array<Point, 4>& corners,
                 bool transparent) const;
  // `src` at (x, y), shown through the rule picture `rule` (its blue channel, same position)
  // as kernels.h's rule coverage says; pixels beyond the rule picture count as rule value 0.
  void draw_rule_blend(Image& target, const Image& src, int x, int y, const Image& rule,
                       int threshold, int edge, bool transparent) const;
  // The box x1..x2-1, y1..y2-1 (corners in any order), filled or as a one-pixel outline.
  // The colour's alpha is not used; blend mode, blend alpha and brightness are.
  void fill_box(Image& target, int x1, int y1, int x2, int y2, Pixel colour, bool filled) const;

  // The built-in default font (see font.h).
  int text_width(std::string_view sjis) const;
  void draw_text(Image& target, int x, int y, std::string_view sjis, Pixel colour) const;

 private:
  render::BlendParams params(bool transparent) const;

  void draw_triangle(Image& target, const Image& src, const std::array<Point, 3>& p,
                     const std::array<Point, 3>& q, bool transparent) const;
  render::BlendParams params_{};
  render::Box clip_ = kNoClip;
};

}  // namespace zefr
