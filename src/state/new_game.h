// Starting a new game: the per-game variables and display defaults go back to the game's
// own values; what belongs to the player (E and G variables, read-text flags) stays.
#pragma once

#include <array>
#include <cstdint>

#include "state/engine.h"

namespace zefr {

// The new-game initialisation, run at start-up before the first script and by the scripts'
// game-start and title commands.
void start_new_game(Engine& engine);

// Sprite line-up positions, Y offsets and sprite-slot values back to their defaults. Also run
// after a dropped script file and after every jump, chain and call.
void reset_display_defaults(Engine& engine);

// The four scenario options (G86..G89) and the script variables the parameter file links them
// to: copied to the scripts, or read back from them.
void mirror_linked_variables(Engine& engine);
void read_linked_variables(Engine& engine);

// Recomputes the message-window opacity from the player settings.
void refresh_window_opacity(Engine& engine);

// The sprite X positions for 1 to 5 sprites on a screen `width` pixels wide, count 1 first,
// left to right.
std::array<int32_t, 15> default_sprite_line_up(int32_t width);

}  // namespace zefr
