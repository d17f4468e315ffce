// Text drawn into a picture with the message font at a size of the caller's choosing (menus,
// the save/load screen's slots, the staff roll, the selection tree, the character viewer).
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/image.h"
#include "state/message_state.h"

namespace zefr {

// Glyph pictures by size << 16 | Shift-JIS code, kept by the caller for as long as it likes.
using SizedGlyphs = std::map<uint32_t, Image>;

// Draws Shift-JIS `text` into `canvas` with its top-left at (x, y) in `colour`, stopping
// before a character would pass x + `clip`: `size` pixels, a full-width character advancing
// `advance` pixels and a half-width one half of it. Glyphs are rendered once into `glyphs`.
void draw_sized_text(const MessageFont& font, SizedGlyphs& glyphs, Image& canvas,
                     std::string_view text, int x, int y, Pixel colour, int clip, int size,
                     int advance);

}  // namespace zefr
