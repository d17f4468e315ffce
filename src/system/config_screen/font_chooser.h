// The configuration screen's font chooser: a panel over the screen listing the installed
// fonts, 48 to a page, with a bold switch, an apply button that makes the chosen font the
// message font, and page turns. State: ConfigScreen::font_chooser.
#pragma once

#include "state/engine.h"

namespace zefr {

void open_font_chooser(Engine& engine);
// Closes the panel without applying; the font settings at opening come back.
void close_font_chooser(Engine& engine);
void font_chooser_hover(Engine& engine);
// Left (kMouseLeft) or right (kMouseRight) press.
void font_chooser_click(Engine& engine, int buttons);
void draw_font_chooser(Engine& engine);
void remake_font_chooser_drawable(Engine& engine);

namespace config {

// Where the panel's parts are, in panel coordinates: what the point (x, y) hits. `font` is an
// index into the installed list, -1 for none; `item` a header item, 0 for none.
enum ChooserItem : int32_t { kNoItem = 0, kBoldItem, kApplyItem, kPreviousItem, kNextItem };
struct ChooserHit {
  int32_t font = -1;
  int32_t item = kNoItem;
};
struct ChooserLayout {
  int32_t fonts = 0;  // installed fonts
  int32_t columns = 0, rows = 0, width = 0, height = 0;
  int32_t pages() const;
};
ChooserLayout chooser_layout(int fonts);
ChooserHit chooser_hit(const ChooserLayout& layout, int page, int x, int y);

}  // namespace config
}  // namespace zefr
