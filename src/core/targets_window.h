// Entry points the frame step, the input routing and the interpreter reach in the message
// window, its layouts and the button bar.
#pragma once

#include "core/targets_graphics.h"
#include "core/targets_unbuilt.h"
#include "text/button_bar.h"
#include "text/window_fade.h"
#include "text/window_layout.h"
#include "text/window_values.h"

namespace zefr {

// Quick action n (1..16) of the button bar, the keys and the menus; each checks its own
// preconditions (window_quick_actions.cpp).
void run_quick_action(Engine& engine, int n);
// Back to the standard layout with no fade running, as a reset to the script scene wants.
void reset_window(Engine& engine);

}  // namespace zefr

namespace zefr::target {

inline void refresh_button_bar(Engine& e) {
  refresh_button_states(e);
}
inline void button_bar_hover(Engine& e) {
  update_button_hover(e);
}
inline void show_message_window(Engine& e, int ms) {
  open_window(e, ms);
}
inline bool message_window_visible(Engine& e) {
  return winval::sv(e, winval::kWindowShown) != 0;
}
inline void reset_window_style(Engine& e) {
  reset_window(e);
}
inline void quick_action(Engine& e, int n) {
  run_quick_action(e, n);
}
inline void window_layout(Engine& e, int n) {
  select_window_layout(e, n);
}

// A press on a quick button runs its action and is handled; a press on a button that cannot
// be used now is handled without acting, so it is no click on the text. A playing movie lets no
// press through.
inline bool button_bar_click(Engine& e) {
  if (!button_bar_accepts_press(e) || animation_playing(e)) return false;
  const int under = button_under(e, e.input.mouse_x, e.input.mouse_y);
  if (under == 0) return false;
  if (button_at(e, e.input.mouse_x, e.input.mouse_y) == 0) return true;
  const int n = press_button(e);
  if (n == 0) return false;
  run_quick_action(e, n);
  refresh_button_states(e);
  return true;
}

}  // namespace zefr::target
