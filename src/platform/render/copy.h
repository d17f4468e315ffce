// Plain rectangle copy between pictures, every byte as it is (no blending), cut to both.
#pragma once

#include "platform/image.h"

namespace zefr::render {

// Copies `src`'s part (sx, sy, w, h) to (dx, dy) of `dst`. `dst` and `src` must differ.
void copy_rect(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h);

}  // namespace zefr::render
