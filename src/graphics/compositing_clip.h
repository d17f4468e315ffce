// Private to compositing: validity of a picture and the cutting of a placed rectangle to the
// source and destination pictures.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/image.h"

namespace zefr::compositing {

// A picture that can be worked on: not none, and its pixel vector matches its size.
inline bool usable(const Image& img) {
  return !img.empty() && img.pixels.size() == size_t(img.width) * size_t(img.height);
}

inline Pixel colour_pixel(uint32_t c) {
  return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
}

// The part of a source rectangle, placed at (dst_x, dst_y), that lies inside both pictures.
struct ClipBox {
  int dst_x = 0, dst_y = 0, src_x = 0, src_y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Cuts the rectangle (src_x, src_y, width, height) of `src`, placed at (x, y) in `dst`, to
// both pictures. Wide arithmetic: no argument can overflow it.
inline ClipBox clip_box(const Image& dst, int x, int y, const Image& src, int src_x, int src_y,
                        int64_t width, int64_t height) {
  int64_t sx = src_x, sy = src_y, dx = x, dy = y, w = width, h = height;
  const auto cut_start = [](int64_t& a, int64_t& b, int64_t& len) {
    if (a < 0) {
      b -= a;
      len += a;
      a = 0;
    }
  };
  cut_start(sx, dx, w);
  cut_start(sy, dy, h);
  cut_start(dx, sx, w);
  cut_start(dy, sy, h);
  w = std::min({w, int64_t(src.width) - sx, int64_t(dst.width) - dx});
  h = std::min({h, int64_t(src.height) - sy, int64_t(dst.height) - dy});
  if (w <= 0 || h <= 0) return {};
  return {int(dx), int(dy), int(sx), int(sy), int(w), int(h)};
}

// The whole source placed at (x, y).
inline ClipBox clip_whole(const Image& dst, int x, int y, const Image& src) {
  return clip_box(dst, x, y, src, 0, 0, src.width, src.height);
}

// Corners put in order and cut to the picture: columns x1..x2-1, rows y1..y2-1.
struct RectSpan {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x1 >= x2 || y1 >= y2; }
};

inline RectSpan order_and_cut(const Image& img, int x1, int y1, int x2, int y2) {
  RectSpan r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  r.x2 = std::min(r.x2, img.width);
  r.y2 = std::min(r.y2, img.height);
  r.x1 = std::max(r.x1, 0);
  r.y1 = std::max(r.y1, 0);
  return r;
}

}  // namespace zefr::compositing
