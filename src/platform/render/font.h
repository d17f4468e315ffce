// The kit's built-in default font: a 5 x 7 bitmap for printable ASCII, each dot drawn one
// pixel wide and two high in an 8 x 16 cell.
//
// Text arrives as Shift-JIS. A single-byte character takes one cell (8 pixels), a double-byte
// character two (16 pixels). Printable ASCII is drawn with its glyph; every other character
// (kana, kanji, half-width katakana, bytes of no character) is drawn as a hollow box filling
// its cells, so the text keeps its length and place. Control bytes below 0x20 take no room.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zefr::font {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// One character of a Shift-JIS text: its glyph columns (bit 0 the top dot) when it is
// printable ASCII, else nothing, and how many cells it takes.
struct Character {
  const std::array<uint8_t, 5>* glyph = nullptr;
  int cells = 0;   // 0, 1 or 2
  int length = 0;  // bytes it took from the text
};

// The character starting at `text[0]`; `text` must not be empty.
Character next_character(std::string_view text);

}  // namespace zefr::font
