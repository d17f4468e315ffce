// Small text for the menus and the name entry, drawn with the message font at menu size.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

inline constexpr int kMenuTextSize = 14;

// Draws Shift-JIS `text` into `canvas` with its top-left at (x, y) in `colour`, stopping
// before a character would pass x + `clip`. Glyphs are rendered once and kept.
void draw_menu_text(Engine& e, Image& canvas, std::string_view text, int x, int y, Pixel colour,
                    int clip);

}  // namespace zefr
