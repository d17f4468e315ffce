// The battle's pictures and sounds: loaded at the start by the names the setup gives, made into
// drawables, played as the logic's events ask, and freed at the end.
#pragma once

#include "battle/battle_logic.h"
#include "state/engine.h"

namespace zefr::battle {

void load_pictures(Engine& e);
void load_sounds(Engine& e);
void free_resources(Engine& e);
void make_drawables(Engine& e);
void free_pictures(Engine& e);
// The portrait picture made again from the current portrait names, through the masks.
void compose_portraits(Engine& e);
// Loads the player's hurt voices of the current level (the start and every level change).
void load_hurt_voices(Engine& e);
void load_enemy_voice(Engine& e);

// Carries out what the logic asked for.
void carry_out(Engine& e, const Events& events);

}  // namespace zefr::battle
