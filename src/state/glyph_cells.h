// The glyph atlas of the message font: every character in a fixed cell, as a face plane (grey
// 0..255) and an edge plane (the face blurred, used as alpha). A cell is rendered the first time
// it is asked for and kept in a cache of bounded size, so start-up renders nothing it does not
// show and a long game's memory stays flat; the least recently used cells make room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zefr {

inline constexpr int kAtlasCellCount = 24768;
// The cache's size: a few thousand cells at the usual font sizes, about a game's whole kanji.
inline constexpr size_t kGlyphCacheBytes = size_t(8) << 20;
inline constexpr size_t kGlyphCacheMinCells = 256;

// One cell's planes, each cell_width x cell_height bytes row by row; both empty for a cell the
// atlas does not have. They stay valid until the atlas is asked for another cell.
struct GlyphPlanes {
  std::span<const uint8_t> face;
  std::span<const uint8_t> edge;
};

class GlyphAtlas {
 public:
  // Fills `planes` (the face plane, then the edge plane; zeroed on entry) for `cell`; returns
  // false when the glyph is empty, which is then remembered without taking cache room.
  using CellRenderer = std::function<bool(int cell, std::span<uint8_t> planes)>;

  GlyphAtlas() = default;
  GlyphAtlas(int cell_width, int cell_height, std::string font_name, CellRenderer render,
             size_t cache_bytes = kGlyphCacheBytes);

  int cell_width = 0;
  int cell_height = 0;
  std::string font_name;  // Shift-JIS

  size_t plane_bytes() const { return size_t(cell_width) * size_t(cell_height); }
  // Whether cells can be asked for: a cell size is set (a fontless atlas gives empty glyphs).
  bool ready() const { return plane_bytes() > 0; }

  // The planes of `cell`, rendered now when the cache does not hold them. Every cell of a
  // ready atlas (0 <= cell < kAtlasCellCount) has planes, all zero for an empty glyph.
  GlyphPlanes planes(int cell) const;
  std::span<const uint8_t> face(int cell) const { return planes(cell).face; }
  std::span<const uint8_t> edge(int cell) const { return planes(cell).edge; }

  size_t capacity() const { return capacity_; }  // cells the cache holds at most
  size_t cached_cells() const { return slots_.size(); }

 private:
  struct Slot {
    int cell = -1;
    uint64_t used = 0;
    std::vector<uint8_t> planes;
  };
  static constexpr int32_t kNotRendered = -1;
  static constexpr int32_t kEmptyGlyph = -2;

  GlyphPlanes view(const std::vector<uint8_t>& planes) const;
  size_t free_slot() const;

  CellRenderer render_;
  size_t capacity_ = 0;
  // Rendering on a const atlas is a cache fill: what a cell shows never changes.
  mutable std::vector<int32_t> slot_of_cell_;  // a slot, kNotRendered or kEmptyGlyph
  mutable std::vector<Slot> slots_;
  mutable std::vector<uint8_t> empty_;  // the zero planes every empty glyph shares
  mutable uint64_t clock_ = 0;
};

}  // namespace zefr
