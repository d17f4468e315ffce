// The configuration screen: the numbered controls laid out by the game parameter file, each
// changing a player setting (G0..G99) at once so its effect shows and sounds while the screen
// is open; closing applies (the settings go to the system save and the settings store) or
// cancels (the settings as they were at opening come back). State: Engine::config_screen;
// overlay kOverlayConfig.
#pragma once

#include "state/engine.h"

namespace zefr {

// Opens the screen; nothing happens under another screen or while a movie plays. The screen
// fades in unless the window menu, the quick button or the side menu opened it.
void open_config_screen(Engine& engine, bool from_window_menu = false);
void close_config_screen(Engine& engine, bool cancel);
// The pointer moved: the hovered control and part; a dragged slider follows the pointer.
void config_screen_hover(Engine& engine);
// Left (kMouseLeft) or right (kMouseRight) press.
void config_screen_click(Engine& engine, int buttons);
void config_screen_release(Engine& engine);
// One frame: the lockout after a display-mode change runs down.
void config_screen_frame(Engine& engine);
void draw_config_screen(Engine& engine);
// Remakes the screen's drawables after the kit lost them.
void remake_config_screen_drawables(Engine& engine);
// Start-up, after the system definitions: the controls they place (the text-speed and
// auto-speed positions) get their rectangles, and a default position replaces the parameter
// file's default speed.
void place_config_controls(Engine& engine);
// Puts every setting the reset control covers back to the game's defaults.
void reset_player_settings(Engine& engine);

}  // namespace zefr
