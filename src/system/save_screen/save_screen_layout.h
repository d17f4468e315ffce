// Where the save/load screen's parts go, from the game parameter file: the grid of slots, the
// page tabs, the buttons and the places of a slot's texts.
#pragma once

#include <string>
#include <vector>

#include "state/engine.h"

namespace zefr::save_screen {

struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
};

struct Point {
  int x = 0, y = 0;
};

struct Layout {
  int slot_w = 0, slot_h = 0;
  Point slot_origin, slot_step;
  int columns = 2, rows = 5;
  bool column_major = false;
  int tab_w = 0, tab_h = 0;
  Point tab_origin, tab_step;
  int pages = 10;
  bool thumbnail_in_slot = false;
  Point thumbnail;  // inside the slot, or the preview's place on the screen
  Point title, date, time;
  int title_size = 0, stamp_size = 0;  // 0: the default size
  int title_wrap = 0;                  // bytes per title line; 0 no wrapping
  int title_line_height = 21;
  Point latest_mark;
};

Layout layout(const Engine& engine);
// The rectangle of a button (kSaveHoverDelete .. kSaveHoverToLoad); empty when the game has none.
Box button(const Engine& engine, int code);
// Slot i of the page and page tab j.
Box slot_box(const Layout& layout, int i);
Box tab_box(const Layout& layout, int j);

// A slot's caption as the screen shows it: the date, the time and up to ten title lines.
struct CaptionLines {
  std::string date, time;
  std::vector<std::string> title;
};
// "YYYY/MM/DD hh:mm:ss" then the title from the 21st byte; the title breaks at each "\N" and,
// with `wrap` set, before a character that would pass `wrap` bytes.
CaptionLines caption_lines(const std::string& caption, int wrap);

}  // namespace zefr::save_screen
