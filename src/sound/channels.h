// Loading by name from the voice and effect locations, and releasing kit sounds.
#pragma once

#include <string>

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

// "CV: NAME がない" / "SE: NAME がない" (stored Shift-JIS) to the diagnostics.
void report_missing(Engine& e, const char* kind, const std::string& name);
int load_voice(Engine& e, const std::string& name);   // kNoHandle when not found
int load_effect(Engine& e, const std::string& name);  // kNoHandle when not found
void release(Engine& e, int& handle);                 // stops, frees, and sets none

}  // namespace zefr
