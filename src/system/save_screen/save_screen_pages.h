// Inside the save/load screen: what its opening, input and drawing share.
#pragma once

#include "state/engine.h"

namespace zefr::save_screen {

// Slot n (1-based) shown at index i of the current page.
int slot_of(const Engine& engine, int i);
int slots_per_page(const Engine& engine);
// A page the save screen may open at: not one of the reserved pages.
bool reserved_page(const Engine& engine, int page);
// The latest save, when its file is still there; else 0.
int shown_latest(Engine& engine);

// Shows `page`: every slot canvas of it rendered again from the slot files.
void show_page(Engine& engine, int page);
// Renders slot index i of the page again (after a save into it or its deletion).
void render_slot(Engine& engine, int i);
// The preview shows slot n's thumbnail (0: nothing).
void set_preview(Engine& engine, int n);
// Loads the pictures of the save or the load screen.
void load_pictures(Engine& engine);

}  // namespace zefr::save_screen
