// Entry points the frame step, the input routing and the interpreter reach in the
// graphics layers. Those not built yet say once that they are not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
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
inline void overlay_off(Engine& e) { unbuilt(e, "overlay picture"); }
// clang-format on

}  // namespace zefr::target
