/*
 * Turns numbered entries of the game parameter file into the screen's geometry, and splits a slot
 * caption into the lines drawn for it. layout() reads every place and size at each call and fills
 * in defaults where a parameter is zero. slot_box and tab_box then place one slot or one tab from
 * that Layout. button() reads four consecutive parameters for each button and hides some buttons
 * by further parameters or system values.
 */
#include "system/save_screen/save_screen_layout.h"

#include "state/system_values.h"
#include "system/save/save.h"
#include "text/message_glyphs.h"

namespace zefr::save_screen {
namespace {

constexpr int kMaxTitleLines = 10;
constexpr size_t kStampBytes = 20;  // "YYYY/MM/DD hh:mm:ss" and its line end
constexpr int kDefaultLineHeight = 21;
constexpr int kStampLineStep = 21;  // the date and time below the default text place

// The first parameter of each button's rectangle, by hover code from 21.
constexpr int kButtonParams[] = {136, 132, 148, 152, 140, 144, 156, 160};

Point point(const Engine& e, int x, int y) {
  return {e.params.param[size_t(x)], e.params.param[size_t(y)]};
}

// A place of (0, 0) counts as unset. With the text place at (40, 300), the date falls back to (40,
// 321) and the time falls back to (40, 342).
Point or_default(Point p, Point fallback) {
  return p.x == 0 && p.y == 0 ? fallback : p;
}

}  // namespace

Layout layout(const Engine& e) {
  const auto& p = e.params.param;
  const SlotPages pages = slot_pages(e);
  Layout l;
  l.slot_w = p[113];
  l.slot_h = p[114];
  l.slot_origin = point(e, 115, 116);
  l.slot_step = point(e, 117, 118);
  const Point text = point(e, 119, 120);
  l.tab_w = p[121];
  l.tab_h = p[122];
  l.tab_origin = point(e, 123, 124);
  l.tab_step = point(e, 125, 126);
  l.thumbnail = point(e, 129, 130);
  l.thumbnail_in_slot = p[131] != 0;
  l.title = or_default(point(e, 164, 167), text);
  l.date = or_default(point(e, 165, 168), {text.x, text.y + kStampLineStep});
  l.time = or_default(point(e, 166, 169), {text.x, text.y + 2 * kStampLineStep});
  l.title_size = p[170];
  l.stamp_size = p[171];
  l.latest_mark = point(e, 173, 174);
  l.column_major = p[175] != 0;
  l.title_wrap = p[176];
  l.title_line_height = p[177] != 0 ? p[177] : kDefaultLineHeight;
  // A zero column or row count becomes the 2 by 5 grid.
  l.columns = p[178] != 0 ? p[178] : 2;
  l.rows = p[179] != 0 ? p[179] : 5;
  l.pages = pages.pages;
  return l;
}

Box button(const Engine& e, int code) {
  // An empty Box contains no point, so an unknown or hidden button can never be hovered.
  if (code < kSaveHoverDelete || code > kSaveHoverToLoad) return {};
  const int first = kButtonParams[code - kSaveHoverDelete];
  const auto& p = e.params.param;
  const Box box{p[size_t(first)], p[size_t(first) + 1], p[size_t(first) + 2], p[size_t(first) + 3]};
  switch (code) {
    case kSaveHoverPrevious:
    case kSaveHoverNext:
      // Previous and Next are shown or hidden together, and only parameter 148 decides it.
      return p[148] > 0 ? box : Box{};
    case kSaveHoverCopy:
    case kSaveHoverMove:
      return box.x1 > 0 ? box : Box{};
    case kSaveHoverToSave:
      return e.vars.s[kSvSaveRestriction] == 0 ? box : Box{};
    default:
      return box;
  }
}

Box slot_box(const Layout& l, int i) {
  // Both counts are forced to at least 1 so the division cannot be by zero. In a 2 by 5 grid,
  // index 3 is column 1, row 1 in row order, and column 0, row 3 in column order.
  const int columns = l.columns > 0 ? l.columns : 1, rows = l.rows > 0 ? l.rows : 1;
  const int column = l.column_major ? i / rows : i % columns;
  const int row = l.column_major ? i % rows : i / columns;
  const int x = l.slot_origin.x + column * l.slot_step.x;
  const int y = l.slot_origin.y + row * l.slot_step.y;
  return {x, y, x + l.slot_w, y + l.slot_h};
}

Box tab_box(const Layout& l, int j) {
  const int x = l.tab_origin.x + j * l.tab_step.x, y = l.tab_origin.y + j * l.tab_step.y;
  return {x, y, x + l.tab_w, y + l.tab_h};
}

CaptionLines caption_lines(const std::string& caption, int wrap) {
  CaptionLines lines;
  lines.date = caption.substr(0, 10);
  // The date is the first 10 bytes, and the time is the 8 bytes after the separator at byte 10.
  if (caption.size() > 11) lines.time = caption.substr(11, 8);
  if (caption.size() <= kStampBytes) return lines;
  const std::string_view title = std::string_view(caption).substr(kStampBytes);
  std::string line;
  auto end_line = [&] {
    lines.title.push_back(std::move(line));
    line.clear();
  };
  for (size_t pos = 0; pos < title.size() && int(lines.title.size()) < kMaxTitleLines;) {
    if (title.substr(pos, 2) == "\\N") {
      end_line();
      pos += 2;
      continue;
    }
    const SjisCharacter c = sjis_character_at(title, pos);
    // A byte that does not start a valid character ends the title there.
    if (c.length == 0) break;
    // A wrapped line never splits a double-byte character.
    if (wrap > 0 && int(line.size() + c.length) > wrap && !line.empty()) end_line();
    line.append(title.substr(pos, c.length));
    pos += c.length;
  }
  // A trailing partial line is kept only while fewer than ten lines exist.
  if (!line.empty() && int(lines.title.size()) < kMaxTitleLines) end_line();
  return lines;
}

}  // namespace zefr::save_screen
