// Entry points the frame step, the input routing and the interpreter reach in the sound
// channels.
#pragma once

#include "sound/sound.h"

namespace zefr::target {

// clang-format off
inline void stop_voice(Engine& e) { zefr::stop_voice(e, e.sound); }
inline bool voice_playing(Engine& e) { return zefr::voice_playing(e, e.sound); }
inline bool effect_playing(Engine& e) { return zefr::effect_playing(e, e.sound); }
inline void stop_all_sound(Engine& e) { zefr::stop_all_sound(e, e.sound); }
// After the panic picture: every channel back at the volume the settings give.
inline void restore_volumes(Engine& e) { apply_volumes(e, e.sound); }
inline void flush_background_voice(Engine& e) { zefr::flush_background_voice(e, e.sound); }
// SEOFF 255: every loop channel, then the effect channel.
inline void stop_loops_and_effect(Engine& e) { stop_loop(e, e.sound, 255); }
inline void stop_music(Engine& e) { play_music(e, e.sound, 0); }
// clang-format on

}  // namespace zefr::target
