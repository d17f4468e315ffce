// Entry points the frame step, the input routing and the interpreter reach in the message display,
// message window and button bar. Those that later work builds say once that they are not built yet
// and do nothing (a routine asked whether it took some input answers no).
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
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
inline void window_layout(Engine& e, int) { unbuilt(e, "window layout"); }
// clang-format on

}  // namespace zefr::target
