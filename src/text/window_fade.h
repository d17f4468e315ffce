// Opening and closing the message window with a fade. The fade runs in steps of one frame
// each; while steps are left (Modes::window_fade) the interpreter waits.
#pragma once

#include "state/engine.h"

namespace zefr {

// WIN_OPEN t: over t / 60 steps; at once with fewer than 2 steps or while skipping.
void open_window(Engine& engine, int ms);
// WIN_CLOSE t: likewise toward closed; S14 clears at once.
void close_window(Engine& engine, int ms);
// One frame of a running fade.
void advance_window_fade(Engine& engine);

bool window_fade_running(const Engine& engine);
// Whether the window group is drawn: S14 set or a fade running.
bool window_drawn(const Engine& engine);

struct WindowAlphas {
  int window = 255;  // the frame and the plate: the opacity setting scaled by the fade
  int text = 255;
};
WindowAlphas window_alphas(const Engine& engine);

}  // namespace zefr
