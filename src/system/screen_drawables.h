// The system screens' drawables: each made from a picture the screen keeps, so that it can be
// made again when the kit loses its drawables.
#pragma once

#include "state/engine.h"

namespace zefr {

inline void free_screen_drawable(Engine& e, int32_t& drawable) {
  if (drawable >= 0) e.kit.free_drawable(drawable);
  drawable = -1;
}

// Frees the old drawable and makes one of `image`; -1 for an empty picture.
inline void remake_screen_drawable(Engine& e, int32_t& drawable, const Image& image) {
  free_screen_drawable(e, drawable);
  if (!image.empty()) drawable = e.kit.make_drawable(image);
}

}  // namespace zefr
