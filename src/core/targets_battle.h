// Entry points the frame step, the input routing and the interpreter reach in the battle.
#pragma once

#include "battle/battle.h"
#include "system/menus/system_menus.h"

namespace zefr::target {

inline void battle_click(Engine& e, int buttons) {
  zefr::battle_click(e, buttons);
}
inline void battle_release(Engine& e, int) {
  zefr::battle_release(e);
}
inline void battle_hover(Engine& e) {
  zefr::battle_hover(e);
}
// The window menu comes back as the battle leaves, whoever ends it.
inline void end_battle(Engine& e) {
  zefr::end_battle(e);
  set_window_menu_state(e, 0);
}
// MAP: the system menu closes first; the window menu offers nothing that would leave the
// battle while it runs.
inline void start_battle(Engine& e, std::string_view name) {
  if (e.modes.system_menu_state == 1) close_menu(e);
  zefr::start_battle(e, name);
  set_window_menu_state(e, 0);
}
// The composer's place of the battle: its frame, and the window menu back once it ended.
inline void battle_frame(Engine& e) {
  const bool running = e.battle.running;
  zefr::battle_frame(e);
  if (running && !e.battle.running) set_window_menu_state(e, 0);
}

}  // namespace zefr::target
