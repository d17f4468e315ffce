// Animations: the full-screen animation of ANIM (a picture sequence of numbered JPEG files, a
// movie, or nothing, by the player's movie-type setting) and the background sequence of
// BG_ANIM. Both are drawn by the frame composer; the state is Engine::animation.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

// ANIM after the voice and the effect were stopped. True when a picture sequence started:
// it brings its own sound, the effect of the sequence's name.
bool start_animation(Engine& engine, std::string_view name);
// True while a full-screen sequence or a movie plays.
bool animation_playing(const Engine& engine);
// A click while busy 1: the animation ends at once, unless the game made it unskippable.
void skip_animation(Engine& engine);
// Composer: draws this frame of the full-screen animation; false when there is none and the
// scene is composed instead.
bool draw_animation(Engine& engine);
// Composer, after the normal scene: a movie that ended on its own is closed.
void close_finished_movie(Engine& engine);

// BG_ANIM (an empty name stops the sequence), then the transition.
void start_background_sequence(Engine& engine, std::string_view name, int loop, int trans);
// BG while a background sequence runs, and the reset to the script scene.
void stop_background_sequence(Engine& engine);
// Composer, background mode 5: this frame of the background sequence at (x, y).
void draw_background_sequence(Engine& engine, int x, int y);

}  // namespace zefr
