// Entry points the frame step, the input routing and the interpreter reach in choice menus and
// click maps. Those not built yet say once that they are not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void choice_menu_start(Engine& e) { unbuilt(e, "choice menu"); }
inline void choice_menu_click(Engine& e, int) { unbuilt(e, "choice menu"); }
inline void choice_menu_hover(Engine& e) { unbuilt(e, "choice menu"); }
inline void close_choice_menu(Engine& e) { unbuilt(e, "choice menu"); }
inline void click_map_start(Engine& e, const std::string&) { unbuilt(e, "click map"); }
inline void click_map_click(Engine& e, int) { unbuilt(e, "click map"); }
inline void close_click_map(Engine& e) { unbuilt(e, "click map"); }
// clang-format on

}  // namespace zefr::target
