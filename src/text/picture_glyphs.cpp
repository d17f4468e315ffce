/*
 * Turns a picture into a glyph cell's grey face plane and splices it into the font's cell
 * renderer. picture_glyph maps each pixel of a w x h box in the cell to a 16.16 position in the
 * picture and takes the brightest channel there, blended bilinearly between four neighbours.
 * with_picture_glyphs renders the heart's face once and holds it in a shared pointer. It returns a
 * renderer that builds the heart's cell from that face plus an edge plane and hands every other
 * cell to the font.
 */
#include "text/picture_glyphs.h"

#include <algorithm>
#include <memory>

#include "text/glyph_atlas.h"

namespace zefr {
namespace {

uint8_t brightness(const Pixel& p) {
  return std::max({p.r, p.g, p.b});
}

// The brightness at (x, y) in 16.16 picture coordinates, interpolated between four pixels.
uint8_t sample(const Image& picture, int64_t fx, int64_t fy) {
  // x1 and y1 are clamped as well, so the last row and column blend with themselves instead of
  // reading past the edge.
  const int x0 = std::clamp(int(fx >> 16), 0, picture.width - 1);
  const int y0 = std::clamp(int(fy >> 16), 0, picture.height - 1);
  const int x1 = std::min(x0 + 1, picture.width - 1), y1 = std::min(y0 + 1, picture.height - 1);
  const int64_t ax = fx & 0xFFFF, ay = fy & 0xFFFF;
  const int64_t top =
      brightness(picture.at(x0, y0)) * (0x10000 - ax) + brightness(picture.at(x1, y0)) * ax;
  const int64_t bottom =
      brightness(picture.at(x0, y1)) * (0x10000 - ax) + brightness(picture.at(x1, y1)) * ax;
  // top and bottom carry 16 fraction bits and the vertical blend adds 16 more, so the shift by 32
  // brings the sum back to 0..255.
  return uint8_t((top * (0x10000 - ay) + bottom * ay) >> 32);
}

}  // namespace

std::vector<uint8_t> picture_glyph(const Image& picture, int width, int height, int left, int top,
                                   int w, int h) {
  std::vector<uint8_t> face(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
  if (picture.empty() || w <= 0 || h <= 0) return face;
  // Pixel centres of the cell mapped onto pixel centres of the picture.
  const int64_t step_x = (int64_t(picture.width) << 16) / w;
  const int64_t step_y = (int64_t(picture.height) << 16) / h;
  for (int y = 0; y < h; ++y) {
    // Parts of the box outside the cell are skipped and stay 0 in the face.
    if (top + y < 0 || top + y >= height) continue;
    // When enlarging, the first centres fall below 0 and are held at the picture's edge.
    const int64_t fy = std::max<int64_t>(0, y * step_y + step_y / 2 - 0x8000);
    for (int x = 0; x < w; ++x) {
      if (left + x < 0 || left + x >= width) continue;
      const int64_t fx = std::max<int64_t>(0, x * step_x + step_x / 2 - 0x8000);
      face[size_t(top + y) * size_t(width) + size_t(left + x)] = sample(picture, fx, fy);
    }
  }
  return face;
}

GlyphAtlas::CellRenderer with_picture_glyphs(GlyphAtlas::CellRenderer font, const Image& heart,
                                             int cell_width, int cell_height) {
  const int heart_cell = atlas_cell(kHeartCode);
  // With no heart picture, or when the heart code has no atlas cell, the font's renderer is
  // returned as it is.
  if (heart.empty() || heart_cell < 0) return font;
  // As wide as the cell less a margin of 4 on each side, 4 from the top.
  auto face = std::make_shared<const std::vector<uint8_t>>(
      picture_glyph(heart, cell_width, cell_height, 4, 4, cell_width - 8, cell_height - 10));
  return [font = std::move(font), face, heart_cell, cell_width, cell_height](
             int cell, std::span<uint8_t> planes) {
    // An empty font function makes every cell other than the heart's fail.
    if (cell != heart_cell) return font ? font(cell, planes) : false;
    const size_t plane = face->size();
    // planes holds the face plane and then the edge plane of the same size, so a shorter buffer
    // fails instead of being overrun.
    if (planes.size() < 2 * plane) return false;
    std::copy(face->begin(), face->end(), planes.begin());
    make_edge_plane(planes.first(plane), cell_width, cell_height, planes.subspan(plane, plane));
    return true;
  };
}

}  // namespace zefr
