// A backend that can show a frame of which only a box differs from the frame it showed last:
// a window uploads just that box. Backends without it show every changed frame whole.
#pragma once

#include "platform/image.h"
#include "platform/render/clip.h"

namespace zefr {

class RegionPresent {
 public:
  // Shows `back_buffer`, whose pixels outside `box` are those of the frame shown last.
  virtual void present_region(const Image& back_buffer, const render::Box& box) = 0;

 protected:
  ~RegionPresent() = default;
};

}  // namespace zefr
