// Entry points the frame step, the input routing and the interpreter reach in the configuration
// screen and the save/load screen. Those not built yet say once that they are not and do nothing.
#pragma once

#include "core/targets_unbuilt.h"
#include "system/save_screen/save_screen.h"

namespace zefr::target {

// clang-format off
inline void config_click(Engine& e, int) { unbuilt(e, "configuration screen"); }
inline void config_release(Engine& e, int) { unbuilt(e, "configuration screen"); }
inline void config_hover(Engine& e) { unbuilt(e, "configuration screen"); }
inline void config_frame(Engine& e) { unbuilt(e, "configuration screen"); }
inline void open_config(Engine& e) { unbuilt(e, "configuration screen"); }
inline void close_config(Engine& e) { unbuilt(e, "configuration screen"); }
inline void save_load_click(Engine& e, int buttons) { save_screen_click(e, buttons); }
inline void save_load_hover(Engine& e) { save_screen_hover(e); }
inline void open_save_load(Engine& e, bool load) { open_save_screen(e, load); }
inline void close_save_load(Engine& e) { close_save_screen(e); }
// The player said yes to one of the save/load screen's questions.
inline void save_load_confirmed(Engine& e, int kind) { save_screen_confirmed(e, kind); }
// clang-format on

}  // namespace zefr::target
