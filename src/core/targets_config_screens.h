// Entry points the frame step, the input routing and the interpreter reach in the configuration
// screen and the save/load screen. Those not built yet say once that they are not and do nothing.
#pragma once

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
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
// clang-format on

}  // namespace zefr::target
