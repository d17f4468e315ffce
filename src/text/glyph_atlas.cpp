/*
 * Maps character codes to atlas cells and renders a cell's two planes. Single bytes 32 to 223 take
 * cells 0 to 191, and double-byte codes fill rows of 191 cells from cell 192. render_atlas_cell
 * turns a code's greyscale glyph into a face plane, and builds an edge plane from the face by four
 * blur passes. font_cell_renderer wraps that in a function of cell and planes, which
 * make_glyph_atlas gives to the GlyphAtlas it builds.
 */
#include "text/glyph_atlas.h"

#include <algorithm>

#include "platform/glyphs.h"

namespace zefr {
namespace {

// One blur pass over the interior pixels; the border of `out` is left as it is.
void blur(std::span<const uint8_t> in, int width, int height, int factor, std::span<uint8_t> out) {
  const auto at = [&](int x, int y) { return int(in[size_t(y) * size_t(width) + size_t(x)]); };
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x + 1 < width; ++x) {
      // Weights doubled to stay whole: corners 1, sides 2, centre 4.
      const int corners = at(x - 1, y - 1) + at(x + 1, y - 1) + at(x - 1, y + 1) + at(x + 1, y + 1);
      const int sides = at(x, y - 1) + at(x - 1, y) + at(x + 1, y) + at(x, y + 1);
      // The weights total 16, so a factor of 256 would give a plain average. For a flat area of
      // 100, factor 512 gives 1600 * 512 / 4096 = 200, and factor 384 gives 150; results are
      // capped at 255.
      const int sum = corners + 2 * sides + 4 * at(x, y);
      out[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::min(255, sum * factor / 4096));
    }
  }
}

}  // namespace

int atlas_cell(uint16_t code) {
  // For example 0x41 gives cell 33, 0x8140 gives cell 192, and 0x829F gives 192 + 191 + 95 = 478.
  if (code < 0x100) return code >= 32 && code <= 223 ? code - 32 : -1;
  const int hi = code >> 8, lo = code & 0xFF;
  if (hi < 0x81 || lo < 0x40) return -1;
  const int cell = 192 + (hi - 0x81) * 191 + (lo - 0x40);
  return cell < kAtlasCellCount && lo - 0x40 < 191 ? cell : -1;
}

void make_edge_plane(std::span<const uint8_t> face, int width, int height,
                     std::span<uint8_t> edge) {
  const size_t size = size_t(width) * size_t(height);
  if (width <= 0 || height <= 0 || face.size() < size || edge.size() < size) return;
  std::vector<uint8_t> temporary(size, 0);
  // The blur never writes the border, so the edge border stays zero from this fill, and the
  // temporary border stays zero from its own start value.
  std::fill(edge.begin(), edge.begin() + ptrdiff_t(size), 0);
  // The four passes alternate between the two buffers so that the last one ends in `edge`.
  blur(face, width, height, 512, temporary);
  blur(temporary, width, height, 384, edge);
  blur(edge, width, height, 384, temporary);
  blur(temporary, width, height, 384, edge);
}

uint16_t atlas_code(int cell) {
  if (cell < 0 || cell >= kAtlasCellCount) return 0;
  if (cell < 192) {
    const int c = cell + 32;
    // Only 0x20 to 0x7E and 0xA1 to 0xDF map back to a code. Any other single-byte cell gives 0,
    // and render_atlas_cell skips it.
    return (c <= 0x7E || (c >= 0xA1 && c <= 0xDF)) ? uint16_t(c) : 0;
  }
  const int hi = 0x81 + (cell - 192) / 191, lo = 0x40 + (cell - 192) % 191;
  // A low byte of 0x7F and lead bytes above 0xF7 give 0, so those cells are never rendered.
  return hi <= 0xF7 && lo != 0x7F ? uint16_t(hi << 8 | lo) : 0;
}

bool render_atlas_cell(const GlyphRenderer& renderer, int cell, int cell_width, int cell_height,
                       std::span<uint8_t> planes) {
  const uint16_t code = atlas_code(cell);
  const size_t plane = size_t(cell_width) * size_t(cell_height);
  if (code == 0 || planes.size() < 2 * plane) return false;
  const GlyphCell grey = renderer.render(code, cell_width, cell_height);
  // Codes without a glyph stay as the zeroed planes they are; their blur would be all zero.
  if (grey.grey.size() != plane ||
      std::all_of(grey.grey.begin(), grey.grey.end(), [](uint8_t v) { return v == 0; }))
    return false;
  // The planes hold the face first and the edge after it, each of width times height bytes. A 24
  // by 24 cell needs 576 bytes per plane.
  const std::span<uint8_t> face = planes.first(plane), edge = planes.subspan(plane, plane);
  // 65 grey levels spread over a byte.
  for (size_t i = 0; i < plane; ++i) face[i] = uint8_t(std::min(255, grey.grey[i] * 4));
  make_edge_plane(face, cell_width, cell_height, edge);
  return true;
}

GlyphAtlas::CellRenderer font_cell_renderer(std::shared_ptr<const GlyphRenderer> renderer,
                                            int cell_width, int cell_height) {
  // An absent renderer gives an empty function.
  if (!renderer) return {};
  return [renderer, cell_width, cell_height](int cell, std::span<uint8_t> planes) {
    return render_atlas_cell(*renderer, cell, cell_width, cell_height, planes);
  };
}

GlyphAtlas make_glyph_atlas(std::shared_ptr<const GlyphRenderer> renderer, int cell_width,
                            int cell_height, std::string font_name) {
  return GlyphAtlas(cell_width, cell_height, std::move(font_name),
                    font_cell_renderer(std::move(renderer), cell_width, cell_height));
}

}  // namespace zefr
