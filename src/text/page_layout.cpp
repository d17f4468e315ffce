#include "text/page_layout.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zefr {
namespace {

constexpr std::array<uint16_t, 36> kNoLineStart = {
    // 、 。 」 』 】 ・ ？ ！ ー ― ～ … － 々
    0x8141, 0x8142, 0x8176, 0x8178, 0x817A, 0x8145, 0x8148, 0x8149, 0x815B, 0x815C, 0x8160, 0x8163,
    0x817C, 0x8158,
    // ァ ィ ゥ ェ ォ ッ ャ ュ ョ ヮ ヵ ヶ
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E, 0x8395, 0x8396,
    // ぁ ぃ ぅ ぇ ぉ っ ゃ ゅ ょ ゎ
    0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC};

// 「 『 （ 【: at a line start with indentation on, these hang in column 0.
constexpr std::array<uint16_t, 4> kHanging = {0x8175, 0x8177, 0x8169, 0x8179};

bool is_lead_byte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The character at `pos` and its length in bytes (0 at the end).
struct Character {
  uint16_t code = 0;
  size_t length = 0;
};
Character character_at(std::string_view s, size_t pos) {
  if (pos >= s.size()) return {};
  const uint8_t b = uint8_t(s[pos]);
  if (is_lead_byte(b) && pos + 1 < s.size()) return {uint16_t(b << 8 | uint8_t(s[pos + 1])), 2};
  return {b, 1};
}

// The end of the tag opened at `open` (the position of its "]"), or npos.
size_t tag_end(std::string_view s, size_t open) {
  for (size_t pos = open + 1; pos < s.size();) {
    if (s[pos] == ']') return pos;
    pos += character_at(s, pos).length;
  }
  return std::string_view::npos;
}

bool is_line_break(std::string_view s, size_t pos) {
  return s[pos] == '\\' && pos + 1 < s.size() && (s[pos + 1] == 'n' || s[pos + 1] == 'N');
}

int parse_int(std::string_view s) {
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

// Extra columns a big glyph takes, by size mode.
int big_glyph_columns(int size_mode) {
  constexpr std::array<int, 4> kExtra = {0, 1, 2, 4};
  return size_mode >= 0 && size_mode < 4 ? kExtra[size_t(size_mode)] : 0;
}

// Half-width letters, digits and marks make words; blanks, kana and kanji do not.
bool is_word_character(uint16_t code) {
  return code > 0x20 && code < 0x7F;
}

// Columns of the word that starts at `pos`: word characters up to a blank, a line break, a
// full-width character or the end; tags inside take no room.
int word_columns(std::string_view s, size_t pos) {
  int columns = 0;
  while (pos < s.size()) {
    if (s[pos] == '[') {
      const size_t end = tag_end(s, pos);
      if (end == std::string_view::npos) break;
      pos = end + 1;
      continue;
    }
    if (is_line_break(s, pos)) break;
    const Character c = character_at(s, pos);
    if (!is_word_character(c.code)) break;
    ++columns;
    pos += c.length;
  }
  return columns;
}

void new_line(LayoutCursor& cursor, const LayoutMetrics& metrics) {
  ++cursor.line;
  cursor.column = 0;
  if (cursor.line >= metrics.max_lines) cursor.squeezed = true;
}

// Every item a layout hands over, kept.
template <typename LayOut>
std::vector<LayoutItem> collected(LayOut lay_out) {
  std::vector<LayoutItem> items;
  lay_out([&](const LayoutItem& item) {
    items.push_back(item);
    return true;
  });
  return items;
}

}  // namespace

bool may_not_begin_line(uint16_t code) {
  return std::find(kNoLineStart.begin(), kNoLineStart.end(), code) != kNoLineStart.end();
}

int character_columns(uint16_t code) {
  return code > 0x813F ? 2 : 1;
}

LayoutTag parse_tag(std::string_view text) {
  std::string upper(text);
  for (size_t pos = 0; pos < upper.size();) {
    const Character c = character_at(upper, pos);
    if (c.length == 1 && upper[pos] >= 'a' && upper[pos] <= 'z') upper[pos] = char(upper[pos] - 32);
    pos += c.length;
  }
  if (!upper.empty() && upper[0] == '~') return {"~", upper.substr(1)};
  const size_t blank = upper.find(' ');
  if (blank == std::string::npos) return {upper, ""};
  return {upper.substr(0, blank), upper.substr(blank + 1)};
}

std::string pre_wrap(std::string_view line, int line_length, bool indent, bool word_wrap) {
  std::string out;
  const int start = indent ? 2 : 0;
  const int limit = 2 * line_length;
  int count = start;
  size_t line_start = 0;                  // where the current output line begins in `out`
  size_t word_start = std::string::npos;  // where the word being copied begins in `out`
  int word_width = 0;                     // the whole word's columns
  for (size_t pos = 0; pos < line.size();) {
    if (line[pos] == '[') {
      const size_t end = tag_end(line, pos);
      const size_t stop = end == std::string_view::npos ? line.size() : end + 1;
      out.append(line.substr(pos, stop - pos));
      pos = stop;
      continue;
    }
    if (is_line_break(line, pos)) {
      out.append(line.substr(pos, 2));
      pos += 2;
      count = start;
      line_start = out.size();
      word_start = std::string::npos;
      continue;
    }
    const Character c = character_at(line, pos);
    if (!word_wrap || !is_word_character(c.code)) {
      word_start = std::string::npos;
    } else if (word_start == std::string::npos) {
      word_start = out.size();
      word_width = word_columns(line, pos);
    }
    count += character_columns(c.code);
    if (count > limit && limit > 0) {
      // Break before this character, or before the nearest earlier one that may begin a line;
      // with word wrap, before the word it is part of when that word fits on a line.
      size_t at = out.size();
      if (word_start != std::string::npos && word_start > line_start &&
          word_width <= limit - start) {
        at = word_start;
      } else if (may_not_begin_line(c.code)) {
        for (size_t back = line_start; back < out.size();) {
          const Character earlier = character_at(out, back);
          if (out[back] == '[') {
            const size_t end = tag_end(out, back);
            back = end == std::string::npos ? out.size() : end + 1;
            continue;
          }
          if (!may_not_begin_line(earlier.code) && back > line_start) at = back;
          back += earlier.length;
        }
      }
      // The characters moved down count on the new line.
      int moved = character_columns(c.code);
      for (size_t p = at; p < out.size();) {
        const Character m = character_at(out, p);
        if (out[p] == '[') {
          const size_t end = tag_end(out, p);
          p = end == std::string::npos ? out.size() : end + 1;
          continue;
        }
        moved += character_columns(m.code);
        p += m.length;
      }
      out.insert(at, "\\n");
      line_start = at + 2;
      count = start + moved;
    }
    out.append(line.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

void lay_out_line(std::string_view line, const LayoutMetrics& metrics, LayoutCursor& cursor,
                  const LayoutSink& take) {
  const int limit = 2 * metrics.line_length;
  const int line_start = metrics.indent ? 2 : 0;
  bool in_word = false;  // the last glyph was a word character
  for (size_t pos = 0; pos < line.size();) {
    if (line[pos] == '[') {
      const size_t end = tag_end(line, pos);
      if (end == std::string_view::npos) {  // an unclosed "[" goes with the character after it
        pos += 1 + character_at(line, pos + 1).length;
        continue;
      }
      LayoutItem item{LayoutItem::Kind::tag, 0,
                      cursor.line,           cursor.column,
                      cursor.size_mode,      parse_tag(line.substr(pos + 1, end - pos - 1))};
      if (item.tag.name == "F") cursor.size_mode = std::clamp(parse_int(item.tag.argument), 0, 3);
      if (item.tag.name == "P") cursor.line = cursor.column = 0;
      if (!take(item)) return;
      pos = end + 1;
      continue;
    }
    if (is_line_break(line, pos)) {
      new_line(cursor, metrics);
      in_word = false;
      pos += 2;
      continue;
    }
    const Character c = character_at(line, pos);
    if (metrics.word_wrap && is_word_character(c.code) && !in_word) {
      // A word that would run past the edge but fits on a line of its own starts one.
      const int width = word_columns(line, pos);
      if (cursor.column > line_start && cursor.column + width > limit &&
          width <= limit - line_start) {
        new_line(cursor, metrics);
        if (metrics.indent) cursor.column = 2;
      }
    }
    in_word = is_word_character(c.code);
    pos += c.length;
    if (c.code < 32) continue;
    if (metrics.word_wrap && c.code == ' ' && cursor.column >= limit) continue;
    const Character next = character_at(line, pos);
    const bool last = next.length == 0;
    const int allowance = last && may_not_begin_line(c.code) ? 2 : 0;
    // A closing mark that ends the line hangs past the edge instead (the allowance).
    const bool next_is_last = !last && pos + next.length >= line.size();
    if (cursor.column == limit - 2 && !may_not_begin_line(c.code) && !last && !next_is_last &&
        may_not_begin_line(next.code))
      new_line(cursor, metrics);  // the pair moves down together
    if (cursor.column >= limit + allowance) {
      new_line(cursor, metrics);
      if (metrics.indent) cursor.column = 2;
    }
    if (metrics.indent && cursor.column == 0 &&
        std::find(kHanging.begin(), kHanging.end(), c.code) == kHanging.end())
      cursor.column = 2;
    if (!take({LayoutItem::Kind::glyph, c.code, cursor.line, cursor.column, cursor.size_mode, {}}))
      return;
    cursor.column += character_columns(c.code) + big_glyph_columns(cursor.size_mode);
  }
  new_line(cursor, metrics);
  if (metrics.indent) cursor.column = 2;
}

std::vector<LayoutItem> lay_out_line(std::string_view line, const LayoutMetrics& metrics,
                                     LayoutCursor& cursor) {
  return collected([&](const LayoutSink& take) { lay_out_line(line, metrics, cursor, take); });
}

std::string plain_text(std::string_view line, std::string_view line_break) {
  std::string out;
  for (size_t pos = 0; pos < line.size();) {
    if (line[pos] == '[') {
      const size_t end = tag_end(line, pos);
      pos = end == std::string_view::npos ? pos + 1 + character_at(line, pos + 1).length : end + 1;
      continue;
    }
    if (is_line_break(line, pos)) {
      out += line_break;
      pos += 2;
      continue;
    }
    const Character c = character_at(line, pos);
    if (c.code >= 32 || c.code == '\n') out.append(line.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

void lay_out_message_line(std::string_view line, const LayoutMetrics& metrics, LayoutCursor& cursor,
                          const LayoutSink& take) {
  if (!metrics.pre_wrap) return lay_out_line(line, metrics, cursor, take);
  lay_out_line(pre_wrap(line, metrics.line_length, metrics.indent, metrics.word_wrap), metrics,
               cursor, take);
}

std::vector<LayoutItem> lay_out_message_line(std::string_view line, const LayoutMetrics& metrics,
                                             LayoutCursor& cursor) {
  return collected(
      [&](const LayoutSink& take) { lay_out_message_line(line, metrics, cursor, take); });
}

PageExtent measure_page(std::span<const std::string> lines, const LayoutMetrics& metrics) {
  PageExtent extent;
  LayoutCursor cursor;
  for (const std::string& line : lines) {
    lay_out_message_line(line, metrics, cursor, [&](const LayoutItem& item) {
      if (item.kind != LayoutItem::Kind::glyph) return true;
      extent.lines = std::max(extent.lines, item.line + 1);
      extent.columns = std::max(extent.columns, item.column + character_columns(item.code) +
                                                    big_glyph_columns(item.size_mode));
      return true;
    });
  }
  return extent;
}

}  // namespace zefr
