// The pop-up menu on right click and the menu bar along the top edge (full screen and
// maximised display): their canvases, hover and clicks.
#include <array>
#include <string_view>

#include "state/system_values.h"
#include "system/menus/menu_internal.h"
#include "system/menus/menu_text.h"

namespace zefr {
namespace {

constexpr int kPopupWidth = 80, kRowHeight = 20, kPopupClip = 118;
// The bar's hover band ends at 840, seven cells of 120; item text starts 16 into its cell.
constexpr int kBarHeight = 24, kBarCell = 120, kBarClip = 90, kBarFirstX = 16, kBarEndX = 840;
constexpr Pixel kMenuGrey{192, 192, 192, 192};
constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kGreyText{0x80, 0x80, 0x80, 255};
constexpr Pixel kPopupHover{0xFF, 0x30, 0x30, 0xFF}, kBarHover{0xC0, 0x30, 0x30, 0xFF};

// The menus' labels, Shift-JIS but for the four stored in GBK.
constexpr std::array<std::string_view, 6> kPopupLabels = {
    "\x91\x8B\x8F\xC1", "\x83\x58\x83\x4C\x83\x62\x83\x76", "\x83\x49\x81\x5B\x83\x67",
    "\x83\x8D\x83\x4F", "\x82\x70\x83\x5A\x81\x5B\x83\x75", "\x82\x70\x83\x8D\x81\x5B\x83\x68"};
struct Label {
  std::string_view text;
  bool gbk;
};
constexpr std::array<Label, kMenuItems> kBarLabels = {{
    {"\xD3\xCE\xCF\xB7\xBD\xE1\xCA\xF8", true},
    {"\x83\x5E\x83\x43\x83\x67\x83\x8B\x83\x77", false},
    {"\xB1\xA3\xB4\xE6", true},
    {"\xD4\xD8\xC8\xEB", true},
    {"\xC9\xE8\xB6\xA8", true},
    {"\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45", false},
    {"\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9", false},
}};

// Quick action of each pop-up row; rows 5 and 6 are the quick save and the quick load.
constexpr std::array<int, 6> kPopupActions = {2, 1, 4, 3, 5, 6};

void fill(Image& canvas, int x1, int y1, int x2, int y2, Pixel colour) {
  for (int y = std::max(0, y1); y < std::min(canvas.height, y2); ++y)
    for (int x = std::max(0, x1); x < std::min(canvas.width, x2); ++x) canvas.at(x, y) = colour;
}

void frame(Image& canvas) {
  fill(canvas, 0, 0, canvas.width, 1, kBlack);
  fill(canvas, 0, canvas.height - 1, canvas.width, canvas.height, kBlack);
  fill(canvas, 0, 0, 1, canvas.height, kBlack);
  fill(canvas, canvas.width - 1, 0, canvas.width, canvas.height, kBlack);
}

void redraw_popup(Engine& e) {
  SystemMenus& m = e.system_menus;
  // Two extra rows leave room for the one-pixel frame above and below the item rows.
  Image canvas(kPopupWidth, m.items * kRowHeight + 2, kMenuGrey);
  frame(canvas);
  for (int i = 0; i < m.items; ++i) {
    const bool hovered = m.hovered == i + 1;
    // The hover band stays inside the frame: x 1 to 79, shifted one row down by the top frame
    // line.
    if (hovered) fill(canvas, 1, i * kRowHeight + 1, 79, i * kRowHeight + 21, kPopupHover);
    // The hovered item is white; otherwise enabled items are black and disabled ones grey.
    const Pixel colour = hovered ? kWhite : m.enabled[size_t(i)] ? kBlack : kGreyText;
    draw_menu_text(e, canvas, kPopupLabels[size_t(i)], 8, i * kRowHeight + 4, colour, kPopupClip);
  }
  set_menu_canvas(e, std::move(canvas));
}

void redraw_bar(Engine& e) {
  SystemMenus& m = e.system_menus;
  Image canvas(e.params.screen_width, kBarHeight, kMenuGrey);
  for (int i = 0; i < kMenuItems; ++i) {
    const bool hovered = m.hovered == i + 1;
    if (hovered) fill(canvas, i * kBarCell, 0, i * kBarCell + kBarCell, kBarHeight, kBarHover);
    const Pixel colour = hovered ? kWhite : m.enabled[size_t(i)] ? kBlack : kGreyText;
    const Label& label = kBarLabels[size_t(i)];
    // Labels stored in GBK are converted on each redraw before drawing.
    draw_menu_text(e, canvas, label.gbk ? gbk_as_sjis(label.text) : std::string(label.text),
                   i * kBarCell + kBarFirstX, 4, colour, kBarClip);
  }
  set_menu_canvas(e, std::move(canvas));
}

void set_hovered(Engine& e, int item) {
  SystemMenus& m = e.system_menus;
  // The canvas is rebuilt only when the hovered item changes.
  if (m.hovered == item) return;
  m.hovered = item;
  m.menu == kMenuPopup ? redraw_popup(e) : redraw_bar(e);
}

}  // namespace

void open_popup(Engine& e) {
  SystemMenus& m = e.system_menus;
  menu_opens(e, kMenuPopup);
  m.items = popup_rows(e);
  m.enabled = popup_items(e, m.items);
  // The popup is pulled left to fit: on an 800-wide screen a pointer at x 780 opens it at 720.
  m.x = std::min(e.input.mouse_x, e.params.screen_width - kPopupWidth);
  m.y = std::min(e.input.mouse_y, e.params.screen_height + 2 - m.items * kRowHeight);
  redraw_popup(e);
  popup_hover(e);  // it opens under the pointer: the row there lights at once, not at a move
}

void open_bar(Engine& e) {
  SystemMenus& m = e.system_menus;
  menu_opens(e, kMenuTopBar);
  m.enabled = bar_items(e);
  m.x = 0;
  m.y = -e.input.display_origin_y;  // along the window's top edge
  redraw_bar(e);
}

bool pointer_at_top(const Engine& e) {
  // Adds the display origin so the test uses the window's top edge, where open_bar puts the bar.
  return e.input.mouse_y + e.input.display_origin_y < kBarHeight;
}

void popup_hover(Engine& e) {
  const SystemMenus& m = e.system_menus;
  const int x = e.input.mouse_x - m.x, y = e.input.mouse_y - m.y;
  int item = 0;
  // Rows are 20 high: y 45 inside the popup gives row 3; a disabled row or a point outside gives
  // 0.
  if (x >= 0 && x < kPopupWidth && y >= 0 && y < m.items * kRowHeight) item = y / kRowHeight + 1;
  set_hovered(e, item > 0 && m.enabled[size_t(item - 1)] ? item : 0);
}

void bar_hover(Engine& e) {
  // Leaving the top band closes the bar.
  if (!pointer_at_top(e)) return close_menu(e);
  const int x = e.input.mouse_x;
  int item = 0;
  // x 130 gives item 2; points left of 16 or from 840 on light nothing.
  if (x >= kBarFirstX && x < kBarEndX) item = x / kBarCell + 1;
  set_hovered(e, item > 0 && e.system_menus.enabled[size_t(item - 1)] ? item : 0);
}

MenuChoice popup_press(Engine& e, int buttons) {
  const int item = e.system_menus.hovered;
  // Any press closes the popup; only a left press on a lit row chooses.
  close_menu(e);
  if ((buttons & kMouseLeft) == 0 || item < 1 || item > 6) return {};
  // Row 5 returns the quick-save action rather than its table entry.
  if (item == 5) return {MenuAction::kQuickSave, 0};
  return {MenuAction::kQuickAction, kPopupActions[size_t(item - 1)]};
}

MenuChoice bar_press(Engine& e, int buttons) {
  const int item = e.system_menus.hovered;
  // The bar stays open unless the press is a left press on a lit item.
  if ((buttons & kMouseLeft) == 0 || item == 0) return {};
  close_menu(e);
  switch (item) {
    case 1:
      return {MenuAction::kPanel, kPanelExit};
    case 2:
      return {MenuAction::kPanel, kPanelTitle};
    case 3:
      return {MenuAction::kSaveScreen, 0};
    case 4:
      return {MenuAction::kLoadScreen, 0};
    case 5:
      return {MenuAction::kConfig, 0};
    case 6:
      return {MenuAction::kDisplayMode, 0};
    default:
      // Item 7 ends a replay only while S[kSvPlayState] is 2; otherwise it does nothing.
      if (e.vars.s[kSvPlayState] == 2) return {MenuAction::kPanel, kPanelEndReplay};
      return {};
  }
}

}  // namespace zefr
