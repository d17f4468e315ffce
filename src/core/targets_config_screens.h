// Entry points the frame step, the input routing and the interpreter reach in the configuration
// screen and the save/load screen.
#pragma once

#include "system/config_screen/config_screen.h"
#include "system/save_screen/save_screen.h"

namespace zefr::target {

// clang-format off
inline void config_click(Engine& e, int buttons) { config_screen_click(e, buttons); }
inline void config_release(Engine& e, int) { config_screen_release(e); }
inline void config_hover(Engine& e) { config_screen_hover(e); }
inline void config_frame(Engine& e) { config_screen_frame(e); }
// The window menu, the quick button and the side menu open it without the fade.
inline void open_config(Engine& e, bool from_window_menu) { open_config_screen(e, from_window_menu); }
// The reset to the script scene closes it without keeping the changes.
inline void close_config(Engine& e) { close_config_screen(e, true); }
inline void save_load_click(Engine& e, int buttons) { save_screen_click(e, buttons); }
inline void save_load_hover(Engine& e) { save_screen_hover(e); }
// The window menu opens it without the fade.
inline void open_save_load(Engine& e, bool load, bool from_window_menu = false) {
  open_save_screen(e, load, from_window_menu);
}
inline void close_save_load(Engine& e) { close_save_screen(e); }
// The player said yes to one of the save/load screen's questions.
inline void save_load_confirmed(Engine& e, int kind) { save_screen_confirmed(e, kind); }
// clang-format on

}  // namespace zefr::target
