// Text in the built-in default font.
#include <algorithm>
#include <cstdint>

#include "platform/render/font.h"
#include "platform/render/renderer.h"

namespace zefr {

int Renderer::text_width(std::string_view sjis) const {
  int width = 0;
  while (!sjis.empty()) {
    font::Character ch = font::next_character(sjis);
    // The width counts cells times the cell width, and each step uses up ch.length bytes of the
    // string.
    width += ch.cells * font::kCellWidth;
    sjis.remove_prefix(size_t(ch.length));
  }
  return width;
}

render::Box Renderer::text_box(int x, int y, std::string_view sjis,
                               const render::Box& within) const {
  return render::cut(x, y, int64_t(x) + text_width(sjis), int64_t(y) + font::kCellHeight, within);
}

void Renderer::draw_text(Image& target, int x, int y, std::string_view sjis, Pixel colour) const {
  // Nothing is drawn when the text lies wholly above or below the target.
  if (y >= target.height || y <= -font::kCellHeight) return;  // no row of it is visible
  int64_t pen = x;
  // Drawing stops once the pen passes the right edge; characters left of the target still move the
  // pen on.
  while (!sjis.empty() && pen < target.width) {
    font::Character ch = font::next_character(sjis);
    sjis.remove_prefix(size_t(ch.length));
    // The clamp keeps left within int even when the pen lies far off; fill_box clips the rest.
    int left = int(std::clamp<int64_t>(pen, -(1 << 20), 1 << 20));
    pen += ch.cells * font::kCellWidth;
    // A character with no cells is consumed but draws nothing.
    if (ch.cells == 0) continue;
    if (!ch.glyph) {  // no glyph: a hollow box over the character's cells
      fill_box(target, left + 1, y + 1, left + ch.cells * font::kCellWidth - 1,
               y + font::kCellHeight - 1, colour, false);
      continue;
    }
    // A glyph is 5 columns of 7 bits, and each set bit fills a box 1 wide and 2 tall, inset by one
    // pixel. Column 2, row 3 fills x = left+3 on rows y+7 and y+8.
    for (int col = 0; col < 5; ++col)
      for (int row = 0; row < 7; ++row)
        if ((*ch.glyph)[size_t(col)] >> row & 1)
          fill_box(target, left + 1 + col, y + 1 + 2 * row, left + 2 + col, y + 3 + 2 * row, colour,
                   true);
  }
}

}  // namespace zefr
