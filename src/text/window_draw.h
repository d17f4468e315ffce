// The message window group of the frame: the frame pictures, the text, the face, the name
// plate and the quick buttons, then the click-wait mark; or the panic picture alone while it
// shows. The frame composer calls it at the message window's place in the frame.
#pragma once

#include "state/engine.h"

namespace zefr {

void draw_window_group(Engine& engine);

}  // namespace zefr
