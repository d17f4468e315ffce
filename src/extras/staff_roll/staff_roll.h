// The staff roll: lines of text scrolling up the screen over a cross-fading background, paced
// by the script. While it runs (scene 7) every text line of the script becomes a roll line and
// every background command changes the roll's background; the frame step runs the script only
// when the roll asks for its next line. State: Engine::staff_roll.
#pragma once

#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// Roll lines start here, whatever the screen's height, and climb one pixel a step.
inline constexpr int kRollStartY = 600;
// Frames of the closing fade.
inline constexpr int kRollEndingFrames = 256;

// ROLLMODE with operands: the lines centred on `centre_x`, one every `interval` ms, each
// `line_height` pixels high. The voice stops, S17 = 1, S14 = 0; the first line is asked for.
void start_staff_roll(Engine& engine, int centre_x, int interval, int line_height);
// ROLLMODE 0: the lines and the current background fade out over the closing frames, then the
// script goes on in the script scene.
void finish_staff_roll(Engine& engine);
// The roll is left at once (the reset to the script scene).
void abort_staff_roll(Engine& engine);

// A text line of the script; "" leaves a blank line.
void add_roll_line(Engine& engine, const std::string& text);
// BG or GRA while the roll runs: the picture fades in over the one shown.
void change_roll_background(Engine& engine, std::string_view name);
// SLEEP while the roll runs: the lines stop climbing for the rest of the roll.
void pause_staff_roll(Engine& engine);
// A click: on a game already cleared (E999) the roll runs fast.
void staff_roll_click(Engine& engine);

// True while the roll waits for the script's next line.
bool staff_roll_wants_line(const Engine& engine);
// One frame: the lines climb and fade, the backgrounds cross-fade, the next line is asked for
// when its time has come, and the closing fade runs to its end.
void staff_roll_frame(Engine& engine);
void draw_staff_roll(Engine& engine);
// Remakes the roll's drawables after the kit lost them.
void remake_staff_roll_drawables(Engine& engine);

}  // namespace zefr
