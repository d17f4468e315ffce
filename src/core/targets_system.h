// Entry points the frame step, the input routing and the interpreter reach in system menus, the
// confirmation panel, display modes and the window menu. Those not built yet say once that they are
// not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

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
inline void set_display_mode(Engine& e, int) { unbuilt(e, "display modes"); }
inline void refresh_window_menu(Engine& e) { unbuilt(e, "window menu refresh"); }
// clang-format on

}  // namespace zefr::target
