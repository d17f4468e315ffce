// Plain per-pixel versions of the frequent compositing operations, written straight from their
// arithmetic and the clipping rules, one pixel at a time. The fast versions in compositing.h
// must give the same bytes; tests and benchmarks compare the two.
#pragma once

#include "platform/image.h"

namespace zefr::compositing_reference {

void copy_picture(Image& dst, int x, int y, const Image& src);
void blend_picture_rect(Image& dst, int x, int y, const Image& src, int src_x, int src_y, int width,
                        int height);
int blend_picture_clipped(Image& dst, int x, int y, const Image& src);
int blend_picture_keep_coverage(Image& dst, int x, int y, const Image& src);
void fill_rect(Image& img, int x1, int y1, int x2, int y2, uint32_t colour);

}  // namespace zefr::compositing_reference
