// Entry points the frame step, the input routing and the interpreter reach in galleries, scene
// replay, staff roll and the selection tree. Those not built yet say once that they are not and do
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "choices/selection_tree/selection_tree.h"
#include "core/gallery_actions.h"
#include "core/targets_system.h"
#include "core/targets_unbuilt.h"
#include "extras/staff_roll/staff_roll.h"

namespace zefr {

// SELTREE: "" opens the tree and remembers where the script stands, "CONTINUE" returns to that
// place and opens the tree where the player left it, "FULL" marks every node reached.
void open_selection_tree_from_script(Engine& engine, const std::string& how);
// A click on the tree; a reached scene starts as a replay.
void selection_tree_press(Engine& engine, int buttons);
// The end of a replay the tree started: back to the script that opened the tree.
void end_tree_replay(Engine& engine);

}  // namespace zefr

namespace zefr::target {

// clang-format off
inline void gallery_click(Engine& e, int buttons) { run_gallery_choice(e, zefr::gallery_click(e, buttons)); }
// The gallery's pages act on presses; only the character viewer's scrolling takes releases.
inline void gallery_release(Engine& e, int) { zefr::gallery_release(e); }
inline void gallery_hover(Engine& e) { zefr::gallery_hover(e); }
inline void gallery_wheel(Engine& e, int wheel) { zefr::gallery_wheel(e, wheel); }
inline void gallery_frame(Engine& e) { zefr::gallery_frame(e); }
inline void close_gallery(Engine& e) { zefr::close_gallery(e); }
// clang-format on

// A replay goes back to what started it: the selection tree or a gallery page.
inline void end_replay(Engine& e) {
  if (e.selection_tree.replay_running)
    end_tree_replay(e);
  else if (e.gallery.replaying)
    end_gallery_replay(e);
}

// The staff roll runs the script only while it waits for its next line.
inline bool staff_roll_runs_script(Engine& e) {
  return staff_roll_wants_line(e);
}
inline void staff_roll_frame(Engine& e) {
  zefr::staff_roll_frame(e);
}
inline void staff_roll_click(Engine& e, int) {
  zefr::staff_roll_click(e);
}
inline void staff_roll_line(Engine& e, const std::string& text) {
  add_roll_line(e, text);
}
inline void staff_roll_sleep(Engine& e, int) {
  pause_staff_roll(e);
}
// ROLLMODE: mode 0 ends the roll with its closing fade, any other starts it.
inline void roll_mode(Engine& e, int mode, int centre_x, int interval, int line_height) {
  constexpr int kRollMenuState = 4, kAfterRollMenuState = 3;
  stop_voice(e, e.sound);
  if (mode == 0) {
    finish_staff_roll(e);
    set_window_menu_state(e, kAfterRollMenuState);
  } else {
    start_staff_roll(e, centre_x, interval, line_height);
    set_window_menu_state(e, kRollMenuState);
  }
}
// The reset to the script scene leaves the roll at once.
inline void end_staff_roll(Engine& e) {
  constexpr int kAfterRollMenuState = 3;
  abort_staff_roll(e);
  set_window_menu_state(e, kAfterRollMenuState);
}

inline void selection_tree_click(Engine& e, int buttons) {
  selection_tree_press(e, buttons);
}
inline void selection_tree_release(Engine&, int) {}
inline void selection_tree_hover(Engine& e) {
  zefr::selection_tree_hover(e);
}
inline void open_selection_tree(Engine& e, const std::string& how) {
  open_selection_tree_from_script(e, how);
}
inline void close_selection_tree(Engine& e) {
  zefr::close_selection_tree(e);
  target::refresh_window_menu(e);
}

}  // namespace zefr::target
