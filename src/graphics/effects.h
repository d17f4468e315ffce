// The per-frame parts of the screen effects, called by the frame composer.
#pragma once

#include "state/engine.h"

namespace zefr::gfx {

// Computes this frame's shake offsets and counts the shake down.
void update_shake(Engine& e);
// Lays the before picture of the running transition over the frame and advances it.
void draw_transition_step(Engine& e);
// Ends the running transition: frees its pictures and lets the script go on.
void end_transition(Engine& e);

}  // namespace zefr::gfx
