// Manpu effects as the rest of the engine sees them: started by name on one of the five
// slots (slot i belongs to line-up place i), run once per frame update, drawn by the frame
// composer behind and in front of the sprites. Definitions come from the table `_object`, or
// `_manpu` when the game has no `_object`.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

// MANPU, OBJECT, the MANP tag, an SPR name's "@" suffix (an empty name releases the slot).
// The same name as the running one changes nothing. `synchronous` runs the effect at once
// for as long as it holds the script (a loaded game).
void start_manpu(Engine& engine, std::string_view name, int slot, bool synchronous = false);
// Starts on slot 0 with an extra offset added to its drawing (the battle's effects).
void start_manpu_at(Engine& engine, std::string_view name, int x, int y);
// Releases one slot, starting its chained definition; -1 releases all and chains nothing.
void release_manpu(Engine& engine, int slot);
// Every slot released and back to its starting values (a game being loaded).
void reset_all_manpu(Engine& engine);
// One frame of every running slot (1 + the frame skip updates).
void update_manpu(Engine& engine);
// A left click on an effect that allows it: updates until it lets the script go.
void run_manpu_until_free(Engine& engine);
// Draws the slots of layer 0 (behind the sprites) or 1 (in front).
void draw_manpu_layer(Engine& engine, int layer);
// The kit lost its drawables: every frame's drawable is made again from its picture.
void rebuild_manpu_drawables(Engine& engine);

}  // namespace zefr
