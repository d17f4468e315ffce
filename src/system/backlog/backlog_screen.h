// Inside the backlog screen: the rendering its input handlers share.
#pragma once

#include "state/engine.h"

namespace zefr {

// Renders the rows visible at the current position into the canvas, notes their voices and
// places the knob.
void render_backlog_rows(Engine& engine);

}  // namespace zefr
