/*
 * Menu text is drawn with the message font but keeps its glyphs in the menus' own store,
 * e.system_menus.glyphs.
 */
#include "system/menus/menu_text.h"

#include "text/sized_text.h"

namespace zefr {

void draw_menu_text(Engine& e, Image& canvas, std::string_view text, int x, int y, Pixel colour,
                    int clip) {
  // Size and advance are both 14, so a half-width character moves 7 pixels.
  draw_sized_text(e, canvas, text, x, y, colour, clip, kMenuTextSize, kMenuTextSize);
}

void draw_sized_text(Engine& e, Image& canvas, std::string_view text, int x, int y, Pixel colour,
                     int clip, int size, int advance) {
  zefr::draw_sized_text(e.message.font, e.system_menus.glyphs, canvas, text, x, y, colour, clip,
                        size, advance);
}

}  // namespace zefr
