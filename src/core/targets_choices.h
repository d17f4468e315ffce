// Entry points the frame step, the input routing and the interpreter reach in choice menus and
// click maps.
#pragma once

#include <string>
#include <string_view>

#include "choices/choices.h"
#include "core/targets_save.h"

namespace zefr::target {

// clang-format off
// The menu opens, then the game is saved automatically as it stands at the choice.
inline void choice_menu_start(Engine& e) { start_choice_menu(e); target::auto_save(e); }
inline void choice_menu_click(Engine& e, int buttons) { choice_click(e, buttons); }
inline void choice_menu_hover(Engine& e) { choice_hover(e); }
inline void close_choice_menu(Engine& e) { zefr::close_choice_menu(e); }
// The map opens for a block of `items` items, then the game is saved automatically as it
// stands at the choice. False when the map cannot be shown; the block is then left.
inline bool click_map_start(Engine& e, const std::string& name, int items) {
  const bool shown = start_click_map(e, name, items);
  target::auto_save(e);
  return shown;
}
inline void click_map_click(Engine& e, int buttons) { choice_click(e, buttons); }
inline void close_click_map(Engine& e) { zefr::close_click_map(e); }
// clang-format on

}  // namespace zefr::target
