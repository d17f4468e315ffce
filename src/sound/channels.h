// Loading by name from the voice and effect locations, and releasing kit sounds.
#pragma once

#include <string>

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

// "CV: NAME がない" / "SE: NAME がない" (stored Shift-JIS) to the diagnostics.
void report_missing(Engine& e, const char* kind, const std::string& name);

struct LoadedVoice {
  int handle = -1;       // kNoHandle when not found or refused
  bool refused = false;  // found in location 1 while G59 keeps those voices silent
};
LoadedVoice load_voice(Engine& e, const std::string& name);
int load_effect(Engine& e, const std::string& name);  // kNoHandle when not found

void release(Engine& e, int& handle);  // stops, frees, and sets none
// Fades the sound out over 33 ms of output, then frees it (the per-frame update collects it);
// the handle becomes none at once.
void fade_and_release(Engine& e, SoundState& s, int& handle);
void free_faded(Engine& e, SoundState& s);  // frees the sounds whose fade has ended
void release_fading(Engine& e, SoundState& s);

}  // namespace zefr
