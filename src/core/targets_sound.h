// Entry points the frame step, the input routing and the interpreter reach in the
// sound channels. Those not built yet say once that they are not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void stop_voice(Engine& e) { unbuilt(e, "voice"); }
inline bool voice_playing(Engine& e) { return unbuilt(e, "voice"); }
inline bool effect_playing(Engine& e) { return unbuilt(e, "sound effect"); }
inline void stop_all_sound(Engine& e) { unbuilt(e, "sound channels"); }
inline void restore_volumes(Engine& e) { unbuilt(e, "panic volumes"); }
inline void flush_background_voice(Engine& e) { unbuilt(e, "background voice"); }
inline void stop_loops_and_effect(Engine& e) { unbuilt(e, "loop channels"); }
inline void stop_music(Engine& e) { unbuilt(e, "music"); }
// clang-format on

}  // namespace zefr::target
