// Entry points the frame step, the input routing and the interpreter reach in galleries, scene
// replay, staff roll and the selection tree. Those not built yet say once that they are not and do
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/gallery_actions.h"
#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void gallery_click(Engine& e, int buttons) { run_gallery_choice(e, zefr::gallery_click(e, buttons)); }
// The gallery's pages act on presses; only the character viewer's scrolling takes releases.
inline void gallery_release(Engine&, int) {}
inline void gallery_hover(Engine& e) { zefr::gallery_hover(e); }
inline void gallery_wheel(Engine& e, int wheel) { zefr::gallery_wheel(e, wheel); }
inline void gallery_frame(Engine& e) { zefr::gallery_frame(e); }
inline void close_gallery(Engine& e) { zefr::close_gallery(e); }
// A replay started from the gallery goes back to its page; the selection tree's are not built.
inline void end_replay(Engine& e) { if (e.gallery.replaying) return end_gallery_replay(e); unbuilt(e, "scene replay"); }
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
inline void staff_roll_sleep(Engine& e, int) { unbuilt(e, "staff roll"); }
// clang-format on

}  // namespace zefr::target
