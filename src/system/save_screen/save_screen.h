// The save/load screen: the paged grid of save slots over the scene, with thumbnails and
// captions, page tabs, the switch between saving and loading, and the player's own delete, copy
// and move of slot files. The save operations themselves are the save files' (save.h); the
// questions go through the confirmation panel, whose yes comes back to
// `save_screen_confirmed`. State: Engine::save_screen; overlay kOverlaySaveLoad.
#pragma once

#include "state/engine.h"

namespace zefr {

// Opens the save screen or the load screen; nothing happens while another screen is open or a
// movie plays, or for the save screen while saving is not offered. The screen fades in unless
// the window menu opened it.
void open_save_screen(Engine& engine, bool load, bool from_window_menu = false);
void close_save_screen(Engine& engine);
// The pointer moved: the hovered slot, tab or button and the preview of the slot under it.
void save_screen_hover(Engine& engine);
// Left (kMouseLeft) or right (kMouseRight) press.
void save_screen_click(Engine& engine, int buttons);
// The player said yes to the screen's question of panel kind `kind`.
void save_screen_confirmed(Engine& engine, int kind);
void draw_save_screen(Engine& engine);
// Remakes the screen's drawables after the kit lost them.
void remake_save_screen_drawables(Engine& engine);

}  // namespace zefr
