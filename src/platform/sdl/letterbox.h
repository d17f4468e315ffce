// Where the game screen lies in the window: scaled to fit, centred, with black bars on the
// sides that do not fill; and the way back from a window position to a game-screen pixel.
#pragma once

namespace zefr {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The largest rectangle of the frame's aspect that fits `out_w` x `out_h` output pixels,
// centred. With `whole_multiples` the scale is a whole number (at least 1, even if the frame
// is then cut at the window's edges).
ScreenRect fit_frame(int frame_w, int frame_h, int out_w, int out_h, bool whole_multiples);

// The game-screen pixel under output pixel (px, py), which may lie outside the frame (then
// the result lies outside 0..frame size too, as a pointer beyond the game screen does).
void output_to_frame(const ScreenRect& dest, int frame_w, int frame_h, double px, double py,
                     int& fx, int& fy);

}  // namespace zefr
