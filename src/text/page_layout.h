// Page layout of message lines: where each character of a Shift-JIS line goes (line and column,
// a column being half a full-width character), the line-break rules, indentation and the
// inline [ ] tags. Pure functions: the message display turns the items into drawn glyphs and
// control items.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

struct LayoutMetrics {
  int line_length = 0;    // full-width characters per line (S190)
  int max_lines = 0;      // lines the window holds (S191)
  bool indent = false;    // indentation on: continuation lines start 2 columns in
  bool pre_wrap = false;  // the game breaks its lines before laying them out
  // A run of half-width letters, digits and marks (a word) that fits on a line is not split
  // across two, and a blank that would begin a line is dropped. Japanese text is unaffected.
  bool word_wrap = false;
};

// Where the next character goes, carried from line to line of a page.
struct LayoutCursor {
  int line = 0;
  int column = 0;
  int size_mode = 0;      // tag F: 0 normal, 1..3 big glyphs
  bool squeezed = false;  // the line number reached the window's line count
};

struct LayoutTag {
  std::string name;      // upper-cased; "~" for ruby
  std::string argument;  // the rest after the first blank (ruby: the text after "~")
};

struct LayoutItem {
  enum class Kind { glyph, tag } kind = Kind::glyph;
  uint16_t code = 0;  // glyph: a byte, or lead << 8 | trail
  int line = 0;
  int column = 0;
  int size_mode = 0;  // glyph: the size mode it was laid out with
  LayoutTag tag;      // tag only
};

// Characters that may not begin a line: closing punctuation, small kana, prolonged sound marks.
bool may_not_begin_line(uint16_t code);

// Columns a character takes: 2 for double-byte codes (above 0x813F), else 1.
int character_columns(uint16_t code);

// Splits tag text: upper-cased (single-byte characters only), the name up to the first blank,
// the argument after it. A text starting with "~" is ruby.
LayoutTag parse_tag(std::string_view text);

// Inserts the two characters "\n" where a line of `line_length` full-width characters runs
// over, never before a character that may not begin a line (with `word_wrap`, not inside a
// word that fits on a line). Tags take no room.
std::string pre_wrap(std::string_view line, int line_length, bool indent, bool word_wrap = false);

// Takes each item as it is laid out; false stops the layout there (the page is full), so a
// huge line costs only what the page can show.
using LayoutSink = std::function<bool(const LayoutItem&)>;

// Lays out one message line from `cursor`, advancing it, and ends the line.
void lay_out_line(std::string_view line, const LayoutMetrics& metrics, LayoutCursor& cursor,
                  const LayoutSink& take);
std::vector<LayoutItem> lay_out_line(std::string_view line, const LayoutMetrics& metrics,
                                     LayoutCursor& cursor);

// A message line as the message display lays it out: pre-wrapped first when the game asks.
void lay_out_message_line(std::string_view line, const LayoutMetrics& metrics, LayoutCursor& cursor,
                          const LayoutSink& take);
std::vector<LayoutItem> lay_out_message_line(std::string_view line, const LayoutMetrics& metrics,
                                             LayoutCursor& cursor);

// A message line as plain text: its [ ] tags dropped as the layout drops them (an unclosed "["
// with the character after it), each "\n" break replaced by `line_break`, and control
// characters other than the line feed left out. Trail bytes that look like "[" or "\" (as in
// "ー" or "ソ") stay part of their character.
std::string plain_text(std::string_view line, std::string_view line_break);

// How much of the window a page takes: its message lines laid out one after another from an
// empty page. `lines` counts the lines that hold glyphs (the most before any [P] page break);
// `columns` is the widest line's right edge, in columns.
struct PageExtent {
  int lines = 0;
  int columns = 0;
};
PageExtent measure_page(std::span<const std::string> lines, const LayoutMetrics& metrics);

}  // namespace zefr
