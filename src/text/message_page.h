// The page's private helpers shared by the message display's files.
#pragma once

#include "state/engine.h"

namespace zefr {

// Runs control item `index` whose delay has run out; false while it still waits.
bool run_control_item(Engine& engine, size_t index);
// Frees the drawables the page's items own.
void free_page_items(Engine& engine);
// Appends the page into the four backlog lists.
void record_backlog(Engine& engine);

// Text speed for new glyphs: 255 while skipping, else the player's setting; tag S overrides.
int glyph_speed(const Engine& engine);

}  // namespace zefr
