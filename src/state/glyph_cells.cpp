/*
 * Keeps a bounded, lazily filled glyph cache. planes() looks a cell up in slot_of_cell_ and, on
 * first request, renders it into a slot from free_slot(). free_slot() grows the slot list up to
 * capacity_, then reuses the least recently used slot. Empty glyphs are marked kEmptyGlyph and
 * share one zero buffer. Each lookup stamps its slot from a rising clock, and eviction compares
 * those stamps.
 */
#include "state/glyph_cells.h"

#include <algorithm>

namespace zefr {

GlyphAtlas::GlyphAtlas(int cell_width, int cell_height, std::string font_name, CellRenderer render,
                       size_t cache_bytes)
    : cell_width(std::max(cell_width, 0)),
      cell_height(std::max(cell_height, 0)),
      font_name(std::move(font_name)),
      render_(std::move(render)) {
  const size_t cell_bytes = std::max<size_t>(2 * plane_bytes(), 1);
  // For example, 24 x 24 cells take 1152 bytes each, so 8 MiB holds 7281 cells; the count never
  // drops below kGlyphCacheMinCells.
  capacity_ = std::max(kGlyphCacheMinCells, cache_bytes / cell_bytes);
}

GlyphPlanes GlyphAtlas::view(const std::vector<uint8_t>& planes) const {
  const std::span<const uint8_t> all(planes);
  return {all.first(plane_bytes()), all.subspan(plane_bytes(), plane_bytes())};
}

size_t GlyphAtlas::free_slot() const {
  if (slots_.size() < capacity_) {
    slots_.push_back({-1, 0, std::vector<uint8_t>(2 * plane_bytes())});
    return slots_.size() - 1;
  }
  const auto oldest = std::min_element(
      slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.used < b.used; });
  // The evicted cell reverts to kNotRendered, so asking for it again renders it anew.
  if (oldest->cell >= 0) slot_of_cell_[size_t(oldest->cell)] = kNotRendered;
  std::fill(oldest->planes.begin(), oldest->planes.end(), 0);
  return size_t(oldest - slots_.begin());
}

GlyphPlanes GlyphAtlas::planes(int cell) const {
  if (cell < 0 || cell >= kAtlasCellCount || !ready()) return {};
  if (slot_of_cell_.empty()) slot_of_cell_.assign(kAtlasCellCount, kNotRendered);
  if (empty_.empty()) empty_.assign(2 * plane_bytes(), 0);
  int32_t& known = slot_of_cell_[size_t(cell)];
  if (known == kNotRendered) {
    const size_t slot = free_slot();
    Slot& s = slots_[slot];
    if (render_ && render_(cell, s.planes)) {
      s.cell = cell;
      known = int32_t(slot);
    } else {
      // An empty glyph gives its slot back: it is the last one, or the one just evicted.
      std::fill(s.planes.begin(), s.planes.end(), 0);
      s.cell = -1;
      s.used = 0;
      // Only a tail slot can be dropped; a reused middle slot keeps used 0, so the next eviction
      // picks it first.
      if (slot + 1 == slots_.size()) slots_.pop_back();
      known = kEmptyGlyph;
    }
  }
  if (known == kEmptyGlyph) return view(empty_);
  Slot& s = slots_[size_t(known)];
  s.used = ++clock_;
  return view(s.planes);
}

}  // namespace zefr
