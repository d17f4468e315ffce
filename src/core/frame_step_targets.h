// What the frame step, the input routing and the interpreter hand work to: the screens,
// the message display, sound and graphics. Each is reached through its entry point here;
// those that later work builds say once that they are not built yet and do nothing (a
// routine asked whether it took some input answers no).
#pragma once

#include <string>
#include <string_view>

#include "core/entry_points.h"
#include "state/new_game.h"

namespace zefr::target {

inline bool unbuilt(Engine& engine, std::string_view what) {
  report_unbuilt(engine, what);
  return false;
}

// clang-format off
// --- message display and window ---------------------------------------------------------
inline std::string substitute_names(Engine& e, std::string text) {
  unbuilt(e, "name substitution");
  return text;
}
inline void message_line(Engine& e, const std::string&, int) { unbuilt(e, "message display"); }
inline void speaker_name(Engine& e, const std::string&, int) { unbuilt(e, "speaker name"); }
inline void page_advance(Engine& e) { unbuilt(e, "page advance"); }
inline void finish_typing(Engine& e) { unbuilt(e, "text typing"); }
inline void message_click_notice(Engine& e) { unbuilt(e, "message click notice"); }
inline void auto_wait(Engine& e, int) { unbuilt(e, "auto-mode wait"); }
inline void auto_wait_from_gathered(Engine& e) { unbuilt(e, "auto-mode wait"); }
inline void name_plate_until_message(Engine& e) { unbuilt(e, "name plate"); }
inline void clear_page(Engine& e) { unbuilt(e, "message page"); }
inline void refresh_button_bar(Engine& e) { unbuilt(e, "button bar"); }
inline bool button_bar_click(Engine& e) { return unbuilt(e, "button bar"); }
inline void button_bar_hover(Engine& e) { unbuilt(e, "button bar"); }
inline void show_message_window(Engine& e, int) { unbuilt(e, "message window fade"); }
inline bool message_window_visible(Engine& e) { return unbuilt(e, "message window"); }
inline void reset_window_style(Engine& e) { unbuilt(e, "window style"); }
inline void quick_action(Engine& e, int n) { unbuilt(e, "quick action " + std::to_string(n)); }

// --- sound ---------------------------------------------------------------------------------
inline void stop_voice(Engine& e) { unbuilt(e, "voice"); }
inline bool voice_playing(Engine& e) { return unbuilt(e, "voice"); }
inline bool effect_playing(Engine& e) { return unbuilt(e, "sound effect"); }
inline void stop_all_sound(Engine& e) { unbuilt(e, "sound channels"); }
inline void restore_volumes(Engine& e) { unbuilt(e, "panic volumes"); }
inline void flush_background_voice(Engine& e) { unbuilt(e, "background voice"); }

// --- graphics ------------------------------------------------------------------------------
inline void clear_graphics(Engine& e) { unbuilt(e, "graphics layers"); }
inline void flush_picture_store(Engine& e) { unbuilt(e, "picture store"); }
inline void rebuild_graphics(Engine& e) { unbuilt(e, "graphics rebuild"); }
inline void manpu_frame(Engine& e) { unbuilt(e, "manpu objects"); }
inline bool manpu_click(Engine& e) { return unbuilt(e, "manpu objects"); }
inline bool background_moving(Engine& e) { return unbuilt(e, "background zoom and scroll"); }
inline bool animation_playing(Engine& e) { return unbuilt(e, "animations"); }
inline void stop_animation(Engine& e) { unbuilt(e, "animations"); }
inline void end_transition(Engine& e) { unbuilt(e, "transitions"); }
inline void free_panic_picture(Engine& e) { unbuilt(e, "panic picture"); }
inline void set_title_graphics(Engine& e) { unbuilt(e, "title graphics"); }

// --- screens -------------------------------------------------------------------------------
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
inline void window_layout(Engine& e, int) { unbuilt(e, "window layout"); }
inline void stop_loops_and_effect(Engine& e) { unbuilt(e, "loop channels"); }
inline void overlay_off(Engine& e) { unbuilt(e, "overlay picture"); }
inline void stop_music(Engine& e) { unbuilt(e, "music"); }
inline void staff_roll_sleep(Engine& e, int) { unbuilt(e, "staff roll"); }
inline void clear_save_thumbnail(Engine& e) { unbuilt(e, "save thumbnail"); }

// clang-format on

}  // namespace zefr::target
