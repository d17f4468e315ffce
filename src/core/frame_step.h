// The frame step: sound, input, the frame's owner (an overlay or the scene), composition.
// In the script scene the interpreter is stepped until a command asks to stop or 12 ms of
// the frame (from the main-loop pass's start) have gone.
#pragma once

#include "state/engine.h"

namespace zefr {

// Milliseconds of each frame the interpreter may use.
inline constexpr uint32_t kInterpreterBudgetMs = 12;

void run_frame_step(Engine& engine);

// Steps the interpreter in the script scene until it stops or the budget is used up.
void run_interpreter_loop(Engine& engine);

// Closes whatever overlay and scene are open and leaves the game in the script scene with
// nothing pending.
void reset_to_script_scene(Engine& engine);

// Empties the picture store and frees the background voice's sounds.
void flush_pictures(Engine& engine);

}  // namespace zefr
