// The compositing operations: each cuts its work to the pictures, then walks rows.
#include "graphics/compositing.h"

#include <algorithm>
#include <cstring>

#include "graphics/compositing_clip.h"
#include "graphics/compositing_rows.h"

namespace zefr {

using namespace compositing;

namespace {

// Runs `row(dst_row, src_row, width)` over the rows of a cut rectangle.
template <typename RowOp>
void for_rows(Image& dst, const Image& src, const ClipBox& box, RowOp row) {
  // The box already fits both pictures, so each row pointer and width stays inside them.
  for (int i = 0; i < box.height; ++i)
    row(&dst.at(box.dst_x, box.dst_y + i), &src.at(box.src_x, box.src_y + i), size_t(box.width));
}

void copy_box(Image& dst, const Image& src, const ClipBox& box) {
  // A picture copied onto itself may overlap: memmove, rows in the safe order.
  const bool upward = &dst == &src && box.dst_y > box.src_y;
  for (int k = 0; k < box.height; ++k) {
    const int i = upward ? box.height - 1 - k : k;
    std::memmove(&dst.at(box.dst_x, box.dst_y + i), &src.at(box.src_x, box.src_y + i),
                 size_t(box.width) * sizeof(Pixel));
  }
}

int blend_clipped_with(Image& dst, int x, int y, const Image& src,
                       void (*row)(Pixel*, const Pixel*, size_t)) {
  // The result is 1 when either picture is unusable, and 0 otherwise, even when nothing overlaps.
  if (!usable(dst) || !usable(src)) return 1;
  const ClipBox box = clip_whole(dst, x, y, src);
  if (!box.empty()) for_rows(dst, src, box, row);
  return 0;
}

}  // namespace

Image duplicate_picture(const Image& src, bool with_alpha) {
  if (!usable(src)) return {};
  Image copy = src;
  // Without alpha, every pixel of the copy is opaque.
  if (!with_alpha)
    for (Pixel& p : copy.pixels) p.a = 255;
  return copy;
}

void copy_picture(Image& dst, int x, int y, const Image& src) {
  if (!usable(dst) || !usable(src)) return;
  const ClipBox box = clip_whole(dst, x, y, src);
  if (!box.empty()) copy_box(dst, src, box);
}

void copy_picture_rect(Image& dst, int x, int y, const Image& src, int left, int top, int right,
                       int bottom) {
  if (!usable(dst) || !usable(src)) return;
  // Right and bottom are exclusive. The sizes are taken in 64 bits so extreme coordinates do not
  // overflow int.
  const ClipBox box =
      clip_box(dst, x, y, src, left, top, int64_t(right) - left, int64_t(bottom) - top);
  if (!box.empty()) copy_box(dst, src, box);
}

void blend_picture(Image& dst, int x, int y, const Image& src) {
  blend_clipped_with(dst, x, y, src, blend_row);
}

void blend_picture_rect(Image& dst, int x, int y, const Image& src, int src_x, int src_y, int width,
                        int height) {
  if (!usable(dst) || !usable(src)) return;
  const ClipBox box = clip_box(dst, x, y, src, src_x, src_y, width, height);
  if (!box.empty()) for_rows(dst, src, box, blend_row);
}

int blend_picture_clipped(Image& dst, int x, int y, const Image& src) {
  return blend_clipped_with(dst, x, y, src, blend_row);
}

int blend_picture_keep_coverage(Image& dst, int x, int y, const Image& src) {
  return blend_clipped_with(dst, x, y, src, blend_row_keep_coverage);
}

void blend_picture_masked(Image& dst, int x, int y, const Image& src, const Image& mask) {
  if (!usable(dst) || !usable(src) || !usable(mask)) return;
  // The walk covers the area shared by the destination and the mask. The mask's blue channel is
  // the weight, and the source is read at offset (x, y).
  const int w = std::min(dst.width, mask.width);
  const int h = std::min(dst.height, mask.height);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const unsigned m = mask.at(col, row).b;
      // A zero weight leaves the destination pixel untouched.
      if (m == 0) continue;
      Pixel& d = dst.at(col, row);
      const int sx = col - x, sy = row - y;
      const bool inside = sx >= 0 && sy >= 0 && sx < src.width && sy < src.height;
      // Outside the source, the pixel blends toward an all-zero pixel.
      const Pixel s = inside ? src.at(sx, sy) : Pixel{};
      d = {blend_byte(d.b, s.b, m), blend_byte(d.g, s.g, m), blend_byte(d.r, s.r, m),
           blend_byte(d.a, s.a, m)};
    }
}

int grey_copy_picture(Image& dst, int x, int y, const Image& src, int flag) {
  if (!usable(dst) || !usable(src)) return 1;
  // A nonzero flag copies nothing and still returns 0.
  if (flag != 0) return 0;
  const ClipBox box = clip_whole(dst, x, y, src);
  if (box.empty()) return 0;
  for_rows(dst, src, box, [](Pixel* d, const Pixel* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // The grey is the mean of the three channels: (30, 60, 90) gives 60. Destination alpha is
      // kept.
      const uint8_t g = uint8_t((s[i].b + s[i].g + s[i].r) / 3);
      d[i].b = d[i].g = d[i].r = g;
    }
  });
  return 0;
}

void fill_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!usable(img)) return;
  // Corners come back ordered and cut to the picture. x2 and y2 are exclusive.
  const RectSpan r = order_and_cut(img, x1, y1, x2, y2);
  if (r.empty()) return;
  const Pixel p = colour_pixel(colour);
  for (int y = r.y1; y < r.y2; ++y)
    std::fill(&img.at(r.x1, y), &img.at(r.x1, y) + (r.x2 - r.x1), p);
}

void frame_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!usable(img)) return;
  const RectSpan r = order_and_cut(img, x1, y1, x2, y2);
  if (r.empty()) return;
  const Pixel p = colour_pixel(colour);
  // The top and bottom rows are drawn first, then the sides without the corners. A one-row box
  // writes that row twice.
  for (int x = r.x1; x < r.x2; ++x) img.at(x, r.y1) = img.at(x, r.y2 - 1) = p;
  for (int y = r.y1 + 1; y < r.y2 - 1; ++y) img.at(r.x1, y) = img.at(r.x2 - 1, y) = p;
}

}  // namespace zefr
