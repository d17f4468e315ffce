// Helpers the sound files share; not for callers outside the sound channels.
#pragma once

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

void update_music(Engine& e, SoundState& s);        // music.cpp: one frame of fade and volume
void apply_music_volume(Engine& e, SoundState& s);  // music.cpp
// music.cpp: starts track n when no music is there (neither a track nor a stream).
void request_track_again(Engine& e, SoundState& s, int n);
void step_loop_levels(Engine& e, SoundState& s);  // loops.cpp: one frame of every loop fade
void apply_loop_volumes(Engine& e, SoundState& s, bool speaking);  // loops.cpp
void clear_all_loops(Engine& e, SoundState& s);  // loops.cpp: at once, names forgotten

}  // namespace zefr
