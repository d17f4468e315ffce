/*
 * Fades the message window open or closed. The fade's level moves by `change` each frame toward
 * `target`, while Modes::window_fade counts the frames left. open_window and close_window set
 * these. advance_window_fade steps them once per frame. window_alphas turns the level into the
 * frame and text alphas. S14 is cleared when closing begins and set only when an opening finishes.
 */
#include "text/window_fade.h"

#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

constexpr int kMsPerStep = 60;

int steps_for(int ms) {
  // For example, 500 ms gives 8 steps, while 119 ms gives 1 step and so happens at once.
  return ms / kMsPerStep;
}

// Without a fade the level rests where S14 says: a window that TW_SET showed fades out from
// full, one it hid fades in from nothing.
int32_t resting_level(const Engine& e) {
  return sv(e, kWindowShown) != 0 ? kWindowFadeFull : 0;
}

}  // namespace

bool window_fade_running(const Engine& e) {
  return e.modes.window_fade > 0;
}

bool window_drawn(const Engine& e) {
  return sv(e, kWindowShown) != 0 || window_fade_running(e);
}

void open_window(Engine& e, int ms) {
  if (sv(e, kWindowShown) != 0) return;
  WindowFade& f = e.window.fade;
  // A fade already running keeps its current level, so reversing it part way does not jump.
  if (!window_fade_running(e)) f.level = resting_level(e);
  const int steps = steps_for(ms);
  if (steps < 2 || e.modes.skip_mode != 0) {
    sv(e, kWindowShown) = 1;
    f.level = kWindowFadeFull;
    e.modes.window_fade = 0;
    return;
  }
  // Integer division can leave a remainder; the snap to the target on the last step makes it up.
  f.change = (kWindowFadeFull - f.level) / steps;
  f.target = kWindowFadeFull;
  e.modes.window_fade = steps;
}

void close_window(Engine& e, int ms) {
  if (sv(e, kWindowShown) == 0 && !window_fade_running(e)) return;
  WindowFade& f = e.window.fade;
  if (!window_fade_running(e)) f.level = resting_level(e);
  // S14 clears at once, so while the fade runs, window_drawn depends on the step count alone.
  sv(e, kWindowShown) = 0;
  const int steps = steps_for(ms);
  if (steps < 2 || e.modes.skip_mode != 0) {
    f.level = 0;
    e.modes.window_fade = 0;
    return;
  }
  f.change = -f.level / steps;
  f.target = 0;
  e.modes.window_fade = steps;
}

void advance_window_fade(Engine& e) {
  if (!window_fade_running(e)) return;
  WindowFade& f = e.window.fade;
  f.level += f.change;
  // The last step sets the level to the target exactly, absorbing any rounding.
  if (--e.modes.window_fade > 0) return;
  f.level = f.target;
  if (f.target == kWindowFadeFull) sv(e, kWindowShown) = 1;
}

WindowAlphas window_alphas(const Engine& e) {
  const int opacity = e.settings.window_opacity;
  // With no fade running, the frame takes the opacity setting and the text is fully opaque.
  if (!window_fade_running(e)) return {opacity, 255};
  const int32_t level = e.window.fade.level;
  // For example, level 32768 with opacity 200 gives a window alpha of 100 and a text alpha of 128.
  return {int(int64_t(level) * opacity / 65536), level / 256};
}

}  // namespace zefr
