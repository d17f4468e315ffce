// Characters the message display draws from pictures instead of the font: the heart that
// stands in for ◆ (0x819F) when the game asks for it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image.h"
#include "state/glyph_cells.h"

namespace zefr {

inline constexpr uint16_t kHeartCode = 0x819F;

// A picture as the face plane of a `width` x `height` cell: scaled with linear interpolation
// to `w` x `h` at (`left`, `top`), its brightest channel as the grey.
std::vector<uint8_t> picture_glyph(const Image& picture, int width, int height, int left, int top,
                                   int w, int h);

// The font's cell renderer with the heart picture drawn into the cell of ◆ (face and edge
// planes) instead; an empty picture leaves the font's renderer as it is.
GlyphAtlas::CellRenderer with_picture_glyphs(GlyphAtlas::CellRenderer font, const Image& heart,
                                             int cell_width, int cell_height);

}  // namespace zefr
