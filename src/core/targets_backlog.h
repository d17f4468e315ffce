// Entry points the frame step, the input routing and the interpreter reach in the backlog.
// Those not built yet say once that they are not and do nothing.
#pragma once

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void backlog_click(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_release(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_hover(Engine& e) { unbuilt(e, "backlog"); }
inline void backlog_wheel(Engine& e, int) { unbuilt(e, "backlog"); }
inline void backlog_frame(Engine& e) { unbuilt(e, "backlog"); }
inline void open_backlog(Engine& e, bool full_screen) { unbuilt(e, full_screen ? "full-screen backlog" : "scroll backlog"); }
inline void close_backlog(Engine& e) { unbuilt(e, "backlog"); }
// clang-format on

}  // namespace zefr::target
