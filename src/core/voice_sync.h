// Events timed against the current voice: SYNC stores them, and the script scene's frame fires
// those whose time has come, after the interpreter has stepped.
#pragma once

#include "state/engine.h"

namespace zefr {

void fire_voice_events(Engine& engine);

}  // namespace zefr
