// The font chooser over the configuration screen. The panel is one picture, drawn again when
// what it shows changes (the page, the font or item under the pointer, the choice, bold), in
// the message font at 16 pixels. Applying re-creates the message font and lays the page out
// again with it; the font settings are kept by the message font's own writing.
#include "system/config_screen/font_chooser.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "sound/sound.h"
#include "system/screen_drawables.h"
#include "text/message_display.h"
#include "text/sized_text.h"

namespace zefr {

namespace config {
namespace {

constexpr int kRows = 16, kMostColumns = 3, kCellWidth = 200, kCellHeight = 20;
constexpr int kListTop = 28, kBottomMargin = 8;
constexpr int kHeaderY = 4, kTextSize = 16;

struct HeaderItem {
  ChooserItem item;
  const char* text;  // UTF-8
  int x, characters;
};
constexpr HeaderItem kHeader[] = {{kBoldItem, "太字", 250, 2},
                                  {kApplyItem, "適用終了", 290, 4},
                                  {kPreviousItem, "←", 356, 1},
                                  {kNextItem, "→", 374, 1}};

}  // namespace

int32_t ChooserLayout::pages() const {
  return std::max(1, (fonts + kRows * kMostColumns - 1) / (kRows * kMostColumns));
}

// Fewer than 17 fonts: one column of exactly that many rows, as wide as two; more: 16 rows in
// up to three columns.
ChooserLayout chooser_layout(int fonts) {
  ChooserLayout l;
  l.fonts = std::max(fonts, 0);
  l.rows = l.fonts <= kRows ? l.fonts : kRows;
  l.columns = l.fonts <= kRows ? 1 : std::min(kMostColumns, (l.fonts + kRows - 1) / kRows);
  l.width = std::max(l.columns, 2) * kCellWidth;
  l.height = kListTop + l.rows * kCellHeight + kBottomMargin;
  return l;
}

ChooserHit chooser_hit(const ChooserLayout& l, int page, int x, int y) {
  for (const HeaderItem& h : kHeader) {
    const bool turn = h.item == kPreviousItem || h.item == kNextItem;
    if (turn && l.pages() < 2) continue;
    if (x >= h.x && x < h.x + h.characters * kTextSize && y >= kHeaderY && y < kHeaderY + kTextSize)
      return {-1, h.item};
  }
  if (x < 0 || y < kListTop) return {};
  const int column = x / kCellWidth, row = (y - kListTop) / kCellHeight;
  if (column >= l.columns || row >= l.rows) return {};
  const int font = page * kRows * kMostColumns + column * kRows + row;
  return font < l.fonts ? ChooserHit{font, kNoItem} : ChooserHit{};
}

}  // namespace config

using namespace config;

namespace {

const Pixel kChosen{0, 0xFF, 0, 0xFF}, kPlain{0xD0, 0xD0, 0xD0, 0xFF},
    kHighlit{0xFF, 0xFF, 0xFF, 0xFF};
const Pixel kGround{64, 64, 64, 208}, kHighlitGround{120, 120, 120, 208},
    kFrame{255, 255, 255, 255};

ChooserLayout layout_of(const Engine& e) {
  return chooser_layout(int(e.message.font.installed.size()));
}

// The panel's top-left on the game screen: centred.
void panel_origin(const Engine& e, const ChooserLayout& l, int& x, int& y) {
  x = (e.params.screen_width - l.width) / 2;
  y = (e.params.screen_height - l.height) / 2;
}

void fill(Image& image, int x1, int y1, int x2, int y2, Pixel colour) {
  for (int y = std::max(y1, 0); y < std::min(y2, image.height); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, image.width); ++x) image.at(x, y) = colour;
}

// The panel as it shows now: the dark ground framed in white, the header, the page's fonts.
void render(Engine& e) {
  FontChooser& c = e.config_screen.font_chooser;
  const ChooserLayout l = layout_of(e);
  Image image(l.width, l.height);
  fill(image, 0, 0, l.width, l.height, kFrame);
  fill(image, 1, 1, l.width - 1, l.height - 1, kGround);
  SizedGlyphs glyphs;
  auto text = [&](std::string_view utf8_or_sjis, bool sjis, int x, int y, Pixel colour) {
    const std::string s = sjis ? std::string(utf8_or_sjis) : text::utf8_to_sjis_lossy(utf8_or_sjis);
    draw_sized_text(e.message.font, glyphs, image, s, x, y, colour, kCellWidth - 12, kTextSize,
                    kTextSize);
  };
  for (const HeaderItem& h : kHeader) {
    if ((h.item == kPreviousItem || h.item == kNextItem) && l.pages() < 2) continue;
    const Pixel colour = c.hovered_item == h.item        ? kHighlit
                         : h.item == kBoldItem && c.bold ? kChosen
                                                         : kPlain;
    text(h.text, false, h.x, kHeaderY, colour);
  }
  const auto& fonts = e.message.font.installed;
  const int first = c.page * kRows * kMostColumns;
  for (int i = first; i < std::min(first + kRows * kMostColumns, int(fonts.size())); ++i) {
    const int x = (i - first) / kRows * kCellWidth,
              y = kListTop + (i - first) % kRows * kCellHeight;
    if (i == c.hovered) fill(image, x + 2, y, x + kCellWidth - 2, y + kCellHeight, kHighlitGround);
    const Pixel colour = i == c.chosen ? kChosen : i == c.hovered ? kHighlit : kPlain;
    text(fonts[size_t(i)], true, x + 8, y + 2, colour);
  }
  c.canvas = std::move(image);
  remake_screen_drawable(e, c.drawable, c.canvas);
}

// The first glyph's colour, which the page is laid out again in.
int32_t page_colour(const Engine& e) {
  for (const PageItem& item : e.message.items)
    if (item.kind != kItemControl) return int32_t(item.colour);
  return 0xFFFFFF;
}

// The chosen font becomes the message font: the atlas and the kana drawables are made again
// and the page and the name plate are drawn again with them.
void apply_font(Engine& e, const std::string& name, bool bold) {
  Settings& st = e.settings;
  st.font_name = name;
  st.font_bold = bold ? 1 : 0;
  MessageState& m = e.message;
  const std::vector<std::string> lines = m.lines;
  const int32_t colour = page_colour(e);
  relayout_page(e, {}, colour);  // the items drawn with the old font go
  for (int& d : m.kana_drawables) free_screen_drawable(e, d);
  std::string warning, note;
  choose_message_font(e, warning);
  if (!warning.empty()) std::fprintf(stderr, "zefr: %s\n", warning.c_str());
  load_glyph_atlas(e, note);
  relayout_page(e, lines, colour);
  redraw_name_plate(e);
}

}  // namespace

void open_font_chooser(Engine& e) {
  FontChooser& c = e.config_screen.font_chooser;
  const Settings& st = e.settings;
  const auto& fonts = e.message.font.installed;
  const auto it = std::find(fonts.begin(), fonts.end(), st.font_name);
  c.chosen = it == fonts.end() ? -1 : int32_t(it - fonts.begin());
  c.page = c.chosen < 0 ? 0 : c.chosen / (kRows * kMostColumns);
  c.hovered = -1;
  c.hovered_item = kNoItem;
  c.bold = st.font_bold != 0;
  c.saved_bold = st.font_bold;
  c.saved_adj = st.font_adj;
  c.saved_y_adj = st.font_y_adj;
  c.open = true;
  render(e);
}

void close_font_chooser(Engine& e) {
  FontChooser& c = e.config_screen.font_chooser;
  if (!c.open) return;
  Settings& st = e.settings;
  st.font_bold = c.saved_bold;
  st.font_adj = c.saved_adj;
  st.font_y_adj = c.saved_y_adj;
  c.open = false;
  free_screen_drawable(e, c.drawable);
  c.canvas = {};
}

void font_chooser_hover(Engine& e) {
  FontChooser& c = e.config_screen.font_chooser;
  if (!c.open) return;
  const ChooserLayout l = layout_of(e);
  int x = 0, y = 0;
  panel_origin(e, l, x, y);
  const ChooserHit hit = chooser_hit(l, c.page, e.input.mouse_x - x, e.input.mouse_y - y);
  if (hit.font == c.hovered && hit.item == c.hovered_item) return;
  c.hovered = hit.font;
  c.hovered_item = hit.item;
  render(e);
}

void font_chooser_click(Engine& e, int buttons) {
  FontChooser& c = e.config_screen.font_chooser;
  if (!c.open) return;
  if ((buttons & kMouseRight) != 0) return close_font_chooser(e);
  if ((buttons & kMouseLeft) == 0) return;
  font_chooser_hover(e);
  const ChooserLayout l = layout_of(e);
  const auto& fonts = e.message.font.installed;
  switch (c.hovered_item) {
    case kBoldItem:
      c.bold = !c.bold;
      break;
    case kPreviousItem:
    case kNextItem:
      c.page = (c.page + (c.hovered_item == kNextItem ? 1 : l.pages() - 1)) % l.pages();
      c.hovered = -1;
      break;
    case kApplyItem: {
      // Without a choice the font stays and only bold changes.
      const bool chosen = c.chosen >= 0 && c.chosen < int(fonts.size());
      apply_font(e, chosen ? fonts[size_t(c.chosen)] : e.settings.font_name, c.bold);
      c.saved_bold = e.settings.font_bold;  // kept: closing no longer puts it back
      return close_font_chooser(e);
    }
    default:
      if (c.hovered < 0) return;
      c.chosen = c.hovered;
      break;
  }
  render(e);
}

void draw_font_chooser(Engine& e) {
  const FontChooser& c = e.config_screen.font_chooser;
  if (!c.open || c.drawable < 0) return;
  int x = 0, y = 0;
  panel_origin(e, layout_of(e), x, y);
  e.kit.set_blend(BlendMode::Alpha, 255);
  e.kit.draw(c.drawable, e.input.display_origin_x + x, e.input.display_origin_y + y, true);
  e.kit.set_blend(BlendMode::None, 255);
}

void remake_font_chooser_drawable(Engine& e) {
  FontChooser& c = e.config_screen.font_chooser;
  if (!c.open) return;
  c.drawable = -1;
  remake_screen_drawable(e, c.drawable, c.canvas);
}

}  // namespace zefr
