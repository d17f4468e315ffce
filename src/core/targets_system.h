// Entry points the frame step, the input routing and the interpreter reach in the system
// menus, the confirmation panel, display modes and the window menu. What a menu or the panel
// chooses is carried out in core/system_actions.cpp, where the screens and the script are in
// reach.
#pragma once

#include "core/targets_unbuilt.h"
#include "system/menus/system_menus.h"

namespace zefr {

// Carries out what the player chose on a menu.
void run_menu_choice(Engine& engine, MenuChoice choice);
// Carries out a panel's yes: the kind that was confirmed.
void run_confirmed(Engine& engine, int kind);
// Title mode, the scene reset, the title picture's transition, then the script "stitle".
void return_to_title(Engine& engine);

}  // namespace zefr

namespace zefr::target {

inline bool system_menu_press(Engine& e, int buttons) {
  MenuChoice choice;
  if (!menu_press(e, buttons, choice)) return false;
  run_menu_choice(e, choice);
  return true;
}
inline bool system_menu_release(Engine& e, int buttons) {
  MenuChoice choice;
  if (!menu_release(e, buttons, choice)) return false;
  run_menu_choice(e, choice);
  return true;
}
inline void system_menu_click(Engine& e, int buttons) {
  system_menu_press(e, buttons);
}
inline void system_menu_hover(Engine& e) {
  menu_hover(e);
}
inline void close_system_menu(Engine& e) {
  close_menu(e);
}
inline void confirmation_click(Engine& e, int buttons) {
  if (const int kind = panel_press(e, buttons); kind != kPanelNone) run_confirmed(e, kind);
}
inline void confirmation_hover(Engine& e) {
  panel_hover(e);
}
inline void open_confirmation(Engine& e, int kind) {
  open_panel(e, kind);
}
inline void set_display_mode(Engine& e, int mode) {
  zefr::set_display_mode(e, mode);
}
inline void refresh_window_menu(Engine& e) {
  set_window_menu_state(e, e.system_menus.window_menu_state);
}
// clang-format off
inline void developer_frame_hook(Engine& e) { unbuilt(e, "developer mode"); }
// clang-format on

}  // namespace zefr::target
