// The animated mark that shows the page waits for a click: frames cut from a strip picture,
// stepped every few frames, running round or back and forth (ping-pong).
#pragma once

#include "state/engine.h"

namespace zefr {

struct ClickMarkStrip {
  int frames = 1;       // N frames in the strip
  int step_frames = 1;  // frames per step
  bool ping_pong = false;
};

// One frame of the animation: after `step_frames` frames the step grows; it returns to 0 at N,
// or at 2N - 2 with ping-pong.
ClickMarkAnimation advance_click_mark(ClickMarkAnimation a, const ClickMarkStrip& strip);

// The strip frame a step shows: the step itself, or with ping-pong 2N - 2 - step from N on.
int click_mark_strip_frame(int step, const ClickMarkStrip& strip);

// The mark shows in the script scene with no system screen open, at a page click wait whose
// page is complete, while neither skip nor auto mode runs.
bool click_mark_wanted(const Engine& engine);

// Draws the mark when wanted and steps its animation; otherwise the animation starts over.
void draw_click_mark(Engine& engine);

}  // namespace zefr
