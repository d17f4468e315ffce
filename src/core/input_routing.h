// Input routing: dropped files, focus, the window menu, window scale, mouse, buttons, wheel and
// keys, offered in that order to the open panel, the system menu, the overlay or the scene.
// Each routine answers whether someone handled the input.
#pragma once

#include "state/engine.h"

namespace zefr {

// One frame's input; true when a handler took it (the frame then skips to composition).
bool route_frame_input(Engine& engine);

bool route_key_press(Engine& engine, int code);
bool route_key_release(Engine& engine, int code);
bool route_button_press(Engine& engine, int buttons);
bool route_button_release(Engine& engine, int buttons);
void route_mouse_move(Engine& engine);
// Routes engine.input.wheel.
bool route_wheel(Engine& engine);

}  // namespace zefr
