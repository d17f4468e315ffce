// Picture compositing on the processor: the copies, blends, fills and frames that build
// pictures in memory (flattened sprites, window and menu pictures, thumbnails, gallery
// pages) before they become drawables. An empty picture stands for "none".
//
// Blending weighs by the source alpha a (0..255) and divides by 256, not 255:
//   d = ((255 - a) * d + a * s) >> 8   for blue, green and red; the destination alpha stays.
// So an opaque source byte of 255 lands as 254, and 0 over 0 stays 0.
//
// Every operation cuts its work to both pictures: nothing is ever written outside the
// destination, whatever the position.
#pragma once

#include <cstdint>

#include "platform/image.h"

namespace zefr {

// A copy of `src`; without alpha the copy is opaque (alpha 255 everywhere).
Image duplicate_picture(const Image& src, bool with_alpha);

// The whole of `src` copied to (x, y), all four bytes.
void copy_picture(Image& dst, int x, int y, const Image& src);

// The rectangle of `src` from (left, top) up to but not including (right, bottom), copied
// to (x, y).
void copy_picture_rect(Image& dst, int x, int y, const Image& src, int left, int top, int right,
                       int bottom);

// Alpha blend of the whole of `src` at (x, y).
void blend_picture(Image& dst, int x, int y, const Image& src);

// Alpha blend of the source rectangle at (src_x, src_y) of width x height at (x, y).
void blend_picture_rect(Image& dst, int x, int y, const Image& src, int src_x, int src_y, int width,
                        int height);

// Alpha blend of `src` at (x, y). 1 when either picture is none, else 0.
int blend_picture_clipped(Image& dst, int x, int y, const Image& src);

// As blend_picture_clipped, but fully transparent source pixels are passed over and the
// destination alpha becomes the larger of the two: stacking parts keeps their coverage.
int blend_picture_keep_coverage(Image& dst, int x, int y, const Image& src);

// Per-pixel blend of `src`, placed at (x, y), over `dst` weighted by the blue byte m of `mask`:
// m = 0 keeps the destination pixel; otherwise all four bytes become ((255 - m) * d + m * s)
// >> 8, where s is zero outside `src`. Works over the area `dst` and `mask` share.
void blend_picture_masked(Image& dst, int x, int y, const Image& src, const Image& mask);

// With flag 0, the grey value (blue + green + red) / 3 of each source pixel goes into the
// destination's colour bytes at (x, y), alpha kept; any other flag writes nothing.
// 1 when either picture is none, else 0.
int grey_copy_picture(Image& dst, int x, int y, const Image& src, int flag);

// Fills the rectangle between the corners (x1, y1) and (x2, y2), x2 and y2 excluded, with
// the colour 0xAARRGGBB. The corners may come in any order; the rectangle is cut to `img`.
void fill_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour);

// Sets the one-pixel border of that rectangle (after cutting it to `img`) to the colour.
void frame_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour);

}  // namespace zefr
