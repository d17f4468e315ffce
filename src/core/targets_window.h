// Entry points the frame step, the input routing and the interpreter reach in the message
// window, its layouts and the button bar. Those that later work builds say once that they are
// not built yet and do nothing (a routine asked whether it took some input answers no).
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void refresh_button_bar(Engine& e) { unbuilt(e, "button bar"); }
inline bool button_bar_click(Engine& e) { return unbuilt(e, "button bar"); }
inline void button_bar_hover(Engine& e) { unbuilt(e, "button bar"); }
inline void show_message_window(Engine& e, int) { unbuilt(e, "message window fade"); }
inline bool message_window_visible(Engine& e) { return unbuilt(e, "message window"); }
inline void reset_window_style(Engine& e) { unbuilt(e, "window style"); }
inline void quick_action(Engine& e, int n) { unbuilt(e, "quick action " + std::to_string(n)); }
inline void window_layout(Engine& e, int) { unbuilt(e, "window layout"); }
// clang-format on

}  // namespace zefr::target
