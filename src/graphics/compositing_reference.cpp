/*
 * Plain reference versions of copy, rectangle blend, the two clipped blends and fill. Each tests
 * every pixel's position against both pictures one at a time instead of working out a clipped box
 * first. Blends go through blend_colour, so the destination alpha is kept except where
 * keep-coverage raises it. Unusable pictures make the void operations do nothing and the int ones
 * return 1.
 */
#include "graphics/compositing_reference.h"

#include <algorithm>
#include <cstdint>

namespace zefr::compositing_reference {
namespace {

// Rejects zero or negative sizes as well as a pixel vector whose length is not width times height,
// so at() below stays inside the vector.
bool usable(const Image& img) {
  return img.width > 0 && img.height > 0 &&
         img.pixels.size() == size_t(img.width) * size_t(img.height);
}

bool inside(const Image& img, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < img.width && y < img.height;
}

// Divides by 256: with a = 255, s = 255 and d = 0, 65025 >> 8 gives 254. The sum never exceeds 255
// * 255, so unsigned arithmetic cannot overflow.
uint8_t blend(unsigned d, unsigned s, unsigned a) {
  return uint8_t(((255 - a) * d + a * s) >> 8);
}

// Visits every source pixel (sx, sy) of the rectangle that lands inside both pictures when
// the rectangle's corner is placed at (x, y).
template <typename PixelOp>
void each_pixel(Image& dst, int x, int y, const Image& src, int64_t src_x, int64_t src_y,
                int64_t width, int64_t height, PixelOp op) {
  // The loop bounds come from the rectangle, not the pictures, so they run width x height times
  // even when little of it lands. Positions are 64-bit so that x + i cannot overflow int.
  for (int64_t j = 0; j < height; ++j)
    for (int64_t i = 0; i < width; ++i) {
      const int64_t sx = src_x + i, sy = src_y + j, dx = x + i, dy = y + j;
      if (inside(src, sx, sy) && inside(dst, dx, dy))
        op(dst.at(int(dx), int(dy)), src.at(int(sx), int(sy)));
    }
}

// The alpha byte of d is left as it was.
void blend_colour(Pixel& d, Pixel s) {
  d.b = blend(d.b, s.b, s.a);
  d.g = blend(d.g, s.g, s.a);
  d.r = blend(d.r, s.r, s.a);
}

}  // namespace

void copy_picture(Image& dst, int x, int y, const Image& src) {
  if (!usable(dst) || !usable(src)) return;
  each_pixel(dst, x, y, src, 0, 0, src.width, src.height, [](Pixel& d, Pixel s) { d = s; });
}

void blend_picture_rect(Image& dst, int x, int y, const Image& src, int src_x, int src_y, int width,
                        int height) {
  if (!usable(dst) || !usable(src)) return;
  each_pixel(dst, x, y, src, src_x, src_y, width, height, blend_colour);
}

// The clipping steps as the operation states them: a negative position becomes a source
// offset; rows stop at either picture's height, columns at either picture's width.
template <typename PixelOp>
int clipped(Image& dst, int x, int y, const Image& src, PixelOp op) {
  // A negative x or y moves the start in the source by the same amount: x = -3 starts at source
  // column 3 and destination column 0. A position past the destination leaves the loops empty.
  if (!usable(dst) || !usable(src)) return 1;
  int64_t col = 0, row = 0, px = x, py = y;
  if (px < 0) col = -px, px = 0;
  if (py < 0) row = -py, py = 0;
  for (int64_t i = 0; py + i < dst.height && row + i < src.height; ++i)
    for (int64_t j = 0; j < src.width - col && px + j < dst.width; ++j)
      op(dst.at(int(px + j), int(py + i)), src.at(int(col + j), int(row + i)));
  return 0;
}

int blend_picture_clipped(Image& dst, int x, int y, const Image& src) {
  return clipped(dst, x, y, src, blend_colour);
}

int blend_picture_keep_coverage(Image& dst, int x, int y, const Image& src) {
  return clipped(dst, x, y, src, [](Pixel& d, Pixel s) {
    // A fully transparent source pixel leaves the destination untouched, alpha included.
    if (s.a == 0) return;
    blend_colour(d, s);
    d.a = std::max(d.a, s.a);
  });
}

void fill_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!usable(img)) return;
  const Pixel p{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16),
                uint8_t(colour >> 24)};
  // Min and max put the corners in order before the cut; x2 and y2 stay excluded, so x1 == x2
  // fills nothing.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), img.width);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), img.height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) img.at(x, y) = p;
}

}  // namespace zefr::compositing_reference
