/*
 * Works out the centred rectangle the game frame takes in the output, and maps output pixels back
 * into frame coordinates through that rectangle.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zefr {

ScreenRect fit_frame(int frame_w, int frame_h, int out_w, int out_h, bool whole_multiples) {
  if (frame_w <= 0 || frame_h <= 0 || out_w <= 0 || out_h <= 0) return {0, 0, 0, 0};
  ScreenRect r;
  if (whole_multiples) {
    // For example, a 640x480 frame in 1920x1080 gives min(3, 2) = 2, a 1280x960 frame at x 320, y
    // 60.
    const int scale = std::max(1, std::min(out_w / frame_w, out_h / frame_h));
    r.w = frame_w * scale;
    r.h = frame_h * scale;
  } else if (int64_t(out_w) * frame_h <= int64_t(out_h) * frame_w) {
    r.w = out_w;  // bars above and below
    r.h = int(std::lround(double(out_w) * frame_h / frame_w));
  } else {
    r.h = out_h;  // bars at the sides
    r.w = int(std::lround(double(out_h) * frame_w / frame_h));
  }
  // When the forced scale of 1 is larger than the output, the offset goes negative and the frame
  // is cut evenly on both sides.
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

void output_to_frame(const ScreenRect& dest, int frame_w, int frame_h, double px, double py,
                     int& fx, int& fy) {
  if (dest.w <= 0 || dest.h <= 0) {
    fx = fy = 0;
    return;
  }
  // Flooring keeps points left of the frame negative: half a pixel left of dest.x maps to -1, not
  // 0.
  fx = int(std::floor((px - dest.x) * frame_w / dest.w));
  fy = int(std::floor((py - dest.y) * frame_h / dest.h));
}

}  // namespace zefr
