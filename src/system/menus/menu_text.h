// Small text for the menus, the name entry and the save/load screen's slots, drawn with the
// message font at a size of its own.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

inline constexpr int kMenuTextSize = 14;

// Draws Shift-JIS `text` into `canvas` with its top-left at (x, y) in `colour`, stopping
// before a character would pass x + `clip`. Glyphs are rendered once and kept.
void draw_menu_text(Engine& e, Image& canvas, std::string_view text, int x, int y, Pixel colour,
                    int clip);
// The same at `size` pixels, a full-width character advancing `advance` pixels and a half-width
// one half of it.
void draw_sized_text(Engine& e, Image& canvas, std::string_view text, int x, int y, Pixel colour,
                     int clip, int size, int advance);

}  // namespace zefr
