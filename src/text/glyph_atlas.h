// The message font's glyph atlas: cells rendered with FreeType on demand.
//
// Cells: single-byte code c (32..223) is cell c - 32; double-byte code (hi, lo) is cell
// 192 + (hi - 0x81) x 191 + (lo - 0x40). A cell holds the glyph's face plane, its grey levels
// spread over a byte, and its edge plane, the face blurred four times.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "state/message_state.h"

namespace zefr {

class GlyphRenderer;

// The cell size is kept in a byte each, so the font size has this ceiling.
constexpr int kMaxAtlasFontSize = 255 - 22;

// Cell width and height for base font size `size`: (size + 12) x (size + 22).
inline int atlas_cell_width(int size) {
  return size + 12;
}
inline int atlas_cell_height(int size) {
  return size + 22;
}

// The cell of Shift-JIS code `code`, or -1 when the atlas has none for it.
int atlas_cell(uint16_t code);
// The code a cell holds when the font is rendered into it: single-byte 0x20-0x7E and
// 0xA1-0xDF, double-byte with lead 0x81-0xF7 and trail 0x40-0xFE but 0x7F; else 0.
uint16_t atlas_code(int cell);

// The edge plane of a `width` x `height` face plane: four passes of a 3 x 3 blur (corners 1/2,
// sides 1, centre 2, scaled by 512 then 384 / 2048) over the interior pixels.
void make_edge_plane(std::span<const uint8_t> face, int width, int height, std::span<uint8_t> edge);

// Renders `cell` with `renderer` into `planes` (face, then edge; zeroed). False when the cell
// holds no character or the font has nothing to show for it.
bool render_atlas_cell(const GlyphRenderer& renderer, int cell, int cell_width, int cell_height,
                       std::span<uint8_t> planes);

// Renders a cell with `renderer`; an empty function without one.
GlyphAtlas::CellRenderer font_cell_renderer(std::shared_ptr<const GlyphRenderer> renderer,
                                            int cell_width, int cell_height);
// An atlas whose cells `renderer` renders as they are asked for; without a renderer every
// glyph is empty.
GlyphAtlas make_glyph_atlas(std::shared_ptr<const GlyphRenderer> renderer, int cell_width,
                            int cell_height, std::string font_name);

}  // namespace zefr
