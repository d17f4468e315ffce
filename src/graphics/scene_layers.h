// Layers that a scene drawing itself in place of the layers (a gallery page) still shows: the
// background picture and the line-up places, each where the scene puts it.
#pragma once

#include "state/engine.h"

namespace zefr {

// The background layer's picture (and its parts) with its top-left at (x, y), opaque.
void draw_background_layer(Engine& engine, int x, int y);
// Line-up place `i` as the layers draw it (body, parts, fade, depth), with the body's top-left
// at (x, y) plus the place's move offsets. Nothing when the place is empty.
void draw_line_up_place(Engine& engine, int i, int x, int y);

}  // namespace zefr
