#include "text/glyph_atlas.h"

#include <algorithm>
#include <array>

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
      const int sum = corners + 2 * sides + 4 * at(x, y);
      out[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::min(255, sum * factor / 4096));
    }
  }
}

}  // namespace

int atlas_cell(uint16_t code) {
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
  std::fill(edge.begin(), edge.begin() + ptrdiff_t(size), 0);
  blur(face, width, height, 512, temporary);
  blur(temporary, width, height, 384, edge);
  blur(edge, width, height, 384, temporary);
  blur(temporary, width, height, 384, edge);
}

GlyphAtlas build_glyph_atlas(const GlyphRenderer& renderer, int cell_width, int cell_height,
                             std::string font_name) {
  GlyphAtlas atlas{cell_width, cell_height, std::move(font_name), {}};
  const size_t plane = atlas.plane_bytes();
  atlas.planes.assign(plane * 2 * kAtlasCellCount, 0);
  const auto render_into = [&](uint16_t code) {
    const int cell = atlas_cell(code);
    if (cell < 0) return;
    const GlyphCell grey = renderer.render(code, cell_width, cell_height);
    // Codes without a glyph stay as the zeroed planes they are; their blur would be all zero.
    if (grey.grey.size() != plane ||
        std::all_of(grey.grey.begin(), grey.grey.end(), [](uint8_t v) { return v == 0; }))
      return;
    std::span<uint8_t> face = std::span(atlas.planes).subspan(size_t(cell) * 2 * plane, plane);
    std::span<uint8_t> edge =
        std::span(atlas.planes).subspan((size_t(cell) * 2 + 1) * plane, plane);
    // 65 grey levels spread over a byte.
    for (size_t i = 0; i < plane; ++i) face[i] = uint8_t(std::min(255, grey.grey[i] * 4));
    make_edge_plane(face, cell_width, cell_height, edge);
  };
  for (int c = 0x20; c <= 0x7E; ++c) render_into(uint16_t(c));
  for (int c = 0xA1; c <= 0xDF; ++c) render_into(uint16_t(c));
  for (int hi = 0x81; hi <= 0xF7; ++hi)
    for (int lo = 0x40; lo <= 0xFE; ++lo)
      if (lo != 0x7F) render_into(uint16_t(hi << 8 | lo));
  return atlas;
}

std::vector<uint8_t> encode_fontset(const GlyphAtlas& atlas) {
  std::vector<uint8_t> bytes(kFontsetHeaderSize, 0);
  bytes[0] = uint8_t(atlas.cell_width);
  bytes[1] = uint8_t(atlas.cell_height);
  const size_t name_length = std::min(atlas.font_name.size(), kFontsetNameSize);
  std::copy_n(atlas.font_name.begin(), name_length, bytes.begin() + 2);
  bytes.insert(bytes.end(), atlas.planes.begin(), atlas.planes.end());
  return bytes;
}

bool check_fontset_header(std::span<const uint8_t> header, uint64_t file_size, int cell_width,
                          int cell_height, std::string_view font_name, GlyphAtlas& out,
                          std::string& error) {
  if (cell_width <= 0 || cell_width > 255 || cell_height <= 0 || cell_height > 255) {
    error = "cell size out of range";
    return false;
  }
  if (header.size() < kFontsetHeaderSize || file_size < kFontsetHeaderSize) {
    error = "shorter than its header";
    return false;
  }
  if (header[0] != cell_width || header[1] != cell_height) {
    error = "made for another cell size";
    return false;
  }
  std::array<uint8_t, kFontsetNameSize> wanted{};
  std::copy_n(font_name.begin(), std::min(font_name.size(), kFontsetNameSize), wanted.begin());
  if (!std::equal(wanted.begin(), wanted.end(), header.begin() + 2)) {
    error = "made for another font";
    return false;
  }
  const uint64_t body = uint64_t(cell_width) * uint64_t(cell_height) * 2 * kAtlasCellCount;
  if (file_size != kFontsetHeaderSize + body) {
    error = file_size < kFontsetHeaderSize + body ? "truncated" : "longer than its atlas";
    return false;
  }
  out.cell_width = cell_width;
  out.cell_height = cell_height;
  out.font_name = std::string(font_name.substr(0, kFontsetNameSize));
  out.planes.clear();
  return true;
}

bool decode_fontset(std::span<const uint8_t> bytes, int cell_width, int cell_height,
                    std::string_view font_name, GlyphAtlas& out, std::string& error) {
  if (!check_fontset_header(bytes.first(std::min(bytes.size(), kFontsetHeaderSize)), bytes.size(),
                            cell_width, cell_height, font_name, out, error))
    return false;
  out.planes.assign(bytes.begin() + kFontsetHeaderSize, bytes.end());
  return true;
}

}  // namespace zefr
