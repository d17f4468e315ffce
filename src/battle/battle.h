// The battle mini-game as the rest of the engine sees it: MAP starts a battle read from the
// definition table "mapctrl"; while it runs (scene 4) the frame composer hands it each frame,
// in which it catches up its 16 ms logic steps and draws itself, and the input routing hands it
// clicks, releases and pointer moves. It ends itself with the result in V100 (1 won, 2 lost).
// State: Engine::battle.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

// Reads the battle `name`, loads its pictures and sounds and enters scene 4. Nothing starts
// (and the reason is reported) when the table or the battle's section is missing.
void start_battle(Engine& engine, std::string_view name);
// Frees everything of the battle and hands the scene back to the script; V100 is left alone.
void end_battle(Engine& engine);
// The battle's frame, from the composer: its logic steps, then its drawing.
void battle_frame(Engine& engine);
void battle_click(Engine& engine, int buttons);
void battle_release(Engine& engine);
void battle_hover(Engine& engine);
// Every drawable made again from its picture (the kit lost them); pending steps are dropped.
void remake_battle_drawables(Engine& engine);

}  // namespace zefr
