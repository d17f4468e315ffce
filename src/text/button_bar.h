// The quick buttons on the message window: which are shown, their states (normal, hovered,
// pressed or active), the hover zoom, the hover test and the press test, and their drawing.
// What a button does is the quick action of its number, which the caller runs.
#pragma once

#include "state/engine.h"

namespace zefr {

// Takes the quick-button style, hover offset and zoom maximum from the game parameter file.
void init_button_look(Engine& engine);

// Button n (1..16) exists and has a place on the bar, and the play state does not hide it.
bool button_shown(const Engine& engine, int n);
// Whether button n is drawn dimmed (alpha 128): its action cannot run now, or the play state
// dims the saving buttons instead of hiding them.
bool button_dimmed(const Engine& engine, int n);

// The first shown button under (x, y) in game-screen pixels, usable now or not, or 0.
int button_under(const Engine& engine, int x, int y);
// The same button when it may be used now, else 0.
int button_at(const Engine& engine, int x, int y);

// States from the modes: skip makes button 1 active, auto button 4; the others normal or
// hovered.
void refresh_button_states(Engine& engine);

// The hover test at the mouse; a newly hovered button plays interface sound 4.
void update_button_hover(Engine& engine);

// Whether a press may reach the buttons now: the window shown in the script scene, a choice
// or a click map, nothing busy, no system screen, no comic-symbol effect holding the script,
// no confirmation. (A playing movie is the caller's to check.)
bool button_bar_accepts_press(const Engine& engine);

// The button the mouse presses, 0 for none; plays interface sound 9 and shows the button
// pressed until refresh_button_states.
int press_button(Engine& engine);

// One frame of the hover zoom: the hovered button grows by 10 up to the maximum, the others
// shrink by 5.
void step_button_zoom(Engine& engine);

// Draws the bar at `alpha`.
void draw_button_bar(Engine& engine, int alpha);

}  // namespace zefr
