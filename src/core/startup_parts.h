// The parts of start-up that other subsystems build: each is an entry point here, and until
// its owner builds it, it says once that it is not built yet and does nothing.
#pragma once

#include <string>
#include <vector>

#include "state/engine.h"

namespace zefr {

// The system save (save00.sav): the player's settings and flags.
void load_shared_save_data(Engine& engine);
// Starts the sound output; false when the game must go on without sound.
bool start_sound_output(Engine& engine);
// The glyph work surfaces and the window, face and movie layers' handles set to none.
void create_glyph_surfaces(Engine& engine);
void load_window_skin(Engine& engine);
// Installed fonts usable for Japanese text, as Shift-JIS face names.
std::vector<std::string> list_japanese_fonts(Engine& engine);
// The glyph atlas of the message font (its cells rendered on demand) and the kana drawables.
void build_glyph_atlas(Engine& engine);
void load_gallery_data(Engine& engine);
// The picture store and every graphics layer's pictures.
void create_graphics(Engine& engine);
// The lists the sprite and background sets expand into.
void create_set_lists(Engine& engine);
// Expands the sprite set ("_sprset") or background set ("_bgset") just loaded into slot 1.
void expand_sprite_sets(Engine& engine);
void expand_background_sets(Engine& engine);

}  // namespace zefr
