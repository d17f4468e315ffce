// Entry points the frame step, the input routing and the interpreter reach in the
// screens, menus and galleries, and the remaining game steps. Those not built yet say once that
// they are not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"
#include "state/new_game.h"

namespace zefr::target {

// clang-format off
inline bool system_menu_press(Engine& e, int) { return unbuilt(e, "system menu"); }
inline bool system_menu_release(Engine& e, int) { return unbuilt(e, "system menu"); }
inline void system_menu_hover(Engine& e) { unbuilt(e, "system menu"); }
inline void system_menu_click(Engine& e, int) { unbuilt(e, "system menu"); }
inline void close_system_menu(Engine& e) { unbuilt(e, "system menu"); }
inline void confirmation_click(Engine& e, int) { unbuilt(e, "confirmation panel"); }
inline void confirmation_hover(Engine& e) { unbuilt(e, "confirmation panel"); }
inline void confirm(Engine& e, std::string_view what) { unbuilt(e, std::string(what)); }
inline void backlog_click(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_release(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_hover(Engine& e) { unbuilt(e, "backlog"); }
inline void backlog_wheel(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_frame(Engine& e) { unbuilt(e, "backlog"); }
inline void open_backlog(Engine& e, bool full_screen) { unbuilt(e, full_screen ? "full-screen backlog" : "scroll backlog"); }
inline void close_backlog(Engine& e) { unbuilt(e, "backlog"); }
inline void config_click(Engine& e, int) { unbuilt(e, "configuration screen"); }
inline void config_release(Engine& e, int) { unbuilt(e, "configuration screen"); }
inline void config_hover(Engine& e) { unbuilt(e, "configuration screen"); }
inline void config_frame(Engine& e) { unbuilt(e, "configuration screen"); }
inline void open_config(Engine& e) { unbuilt(e, "configuration screen"); }
inline void close_config(Engine& e) { unbuilt(e, "configuration screen"); }
inline void save_load_click(Engine& e, int) { unbuilt(e, "save/load screen"); }
inline void save_load_hover(Engine& e) { unbuilt(e, "save/load screen"); }
inline void open_save_load(Engine& e, bool load) { unbuilt(e, load ? "load screen" : "save screen"); }
inline void close_save_load(Engine& e) { unbuilt(e, "save/load screen"); }
inline void choice_menu_start(Engine& e) { unbuilt(e, "choice menu"); }
inline void choice_menu_click(Engine& e, int) { unbuilt(e, "choice menu"); }
inline void choice_menu_hover(Engine& e) { unbuilt(e, "choice menu"); }
inline void close_choice_menu(Engine& e) { unbuilt(e, "choice menu"); }
inline void click_map_start(Engine& e, const std::string&) { unbuilt(e, "click map"); }
inline void click_map_click(Engine& e, int) { unbuilt(e, "click map"); }
inline void close_click_map(Engine& e) { unbuilt(e, "click map"); }
inline void battle_click(Engine& e, int) { unbuilt(e, "battle"); }
inline void battle_release(Engine& e, int) { unbuilt(e, "battle"); }
inline void battle_hover(Engine& e) { unbuilt(e, "battle"); }
inline void end_battle(Engine& e) { unbuilt(e, "battle"); }
inline void gallery_click(Engine& e, int) { unbuilt(e, "gallery"); }
inline void gallery_release(Engine& e, int) { unbuilt(e, "gallery"); }
inline void gallery_hover(Engine& e) { unbuilt(e, "gallery"); }
inline void gallery_wheel(Engine& e, int) { unbuilt(e, "gallery"); }
inline void gallery_frame(Engine& e) { unbuilt(e, "gallery"); }
inline void close_gallery(Engine& e) { unbuilt(e, "gallery"); }
inline void end_replay(Engine& e) { unbuilt(e, "scene replay"); }
inline bool staff_roll_runs_script(Engine& e) { return unbuilt(e, "staff roll"); }
inline void staff_roll_frame(Engine& e) { unbuilt(e, "staff roll"); }
inline void staff_roll_click(Engine& e, int) { unbuilt(e, "staff roll"); }
inline void staff_roll_line(Engine& e, const std::string&) { unbuilt(e, "staff roll"); }
inline void end_staff_roll(Engine& e) { unbuilt(e, "staff roll"); }
inline void selection_tree_click(Engine& e, int) { unbuilt(e, "selection tree"); }
inline void selection_tree_release(Engine& e, int) { unbuilt(e, "selection tree"); }
inline void selection_tree_hover(Engine& e) { unbuilt(e, "selection tree"); }
inline void open_selection_tree(Engine& e, const std::string&) { unbuilt(e, "selection tree"); }
inline void close_selection_tree(Engine& e) { unbuilt(e, "selection tree"); }
inline void set_display_mode(Engine& e, int) { unbuilt(e, "display modes"); }
inline void developer_frame_hook(Engine& e) { unbuilt(e, "developer mode"); }
inline void display_defaults_reset(Engine& e) { reset_display_defaults(e); }
inline void new_game(Engine& e) { start_new_game(e); }
inline void save_new_game(Engine& e) { unbuilt(e, "save new-game step"); }
inline void refresh_window_menu(Engine& e) { unbuilt(e, "window menu refresh"); }
inline void staff_roll_sleep(Engine& e, int) { unbuilt(e, "staff roll"); }
inline void clear_save_thumbnail(Engine& e) { unbuilt(e, "save thumbnail"); }
// clang-format on

}  // namespace zefr::target
