// One font face opened with FreeType, rendering single Shift-JIS characters into fixed cells
// in 65 grey levels (0 empty, 64 full), the form the glyph atlas is built from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zefr {

struct GlyphStyle {
  int pixel_size = 0;  // the font's em size in pixels
  bool bold = false;
  int y_adjust = 0;  // moves every glyph up by this many pixels
  int top_trim = 0;  // moves every glyph up further (faces with a tall ascent)
};

// A cell of `width` x `height` grey values, row by row.
struct GlyphCell {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> grey;
};

class GlyphRenderer {
 public:
  // Opens face `index` of the font file at `path`. Returns nullptr and sets `error` when the
  // file is missing, damaged or the size cannot be set.
  static std::unique_ptr<GlyphRenderer> open(const std::string& path, int index,
                                             const GlyphStyle& style, std::string& error);
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // Renders the character with Shift-JIS code `code` (a byte, or lead << 8 | trail) into a
  // cell. The glyph's top lies at ascent - glyph top - y_adjust + 6 (never above the cell) and
  // its left edge at the glyph's own left bearing; what falls outside the cell is cut off.
  // A code that is not a character, or that the font has no outline for, gives an empty cell.
  GlyphCell render(uint16_t code, int width, int height) const;

 private:
  struct Face;
  explicit GlyphRenderer(std::unique_ptr<Face> face, const GlyphStyle& style);
  std::unique_ptr<Face> face_;
  GlyphStyle style_;
};

// The Unicode code point of Shift-JIS code `code`, or 0 when it is not a character.
char32_t sjis_code_to_unicode(uint16_t code);

}  // namespace zefr
