// Shift-JIS (code page 932) byte helpers. Scenario texts, names and definition lines are kept
// as Shift-JIS bytes and compared and cut by bytes; these helpers step over double-byte
// characters so that a trail byte is never taken for an ASCII character (the trail byte of
// "表" is the byte of `\`, and many trail bytes are the bytes of lower-case letters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zefr::sjis {

// The first byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
constexpr bool is_lead_byte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Bytes taken by the character at pos: 2 for a lead byte with a byte after it, 0 at or past
// the end, else 1 (a lead byte cut off by the end of the text counts as one byte).
size_t char_length(std::string_view text, size_t pos);

// The position of the character after the one at pos (never past text.size()).
size_t next_char(std::string_view text, size_t pos);

// True when pos is where a character begins, walking from the start of the text (so the trail
// byte of a double-byte character is not a character start). pos == size() counts as a start.
bool is_char_start(std::string_view text, size_t pos);

// True when the last character of the text is a single-byte `\` (a continuation mark), not
// the trail byte of a double-byte character.
bool ends_with_backslash(std::string_view text);

// The first position from `from` on where the single-byte character c stands, skipping
// double-byte characters; npos when there is none.
size_t find_char(std::string_view text, char c, size_t from = 0);

// Upper-cases the ASCII letters a-z that stand as single-byte characters; double-byte
// characters are copied untouched.
std::string to_upper(std::string_view text);
void to_upper_in_place(std::string& text);

// Equality ignoring the letter case of single-byte ASCII letters (names, labels, keys).
bool equals_ignoring_case(std::string_view a, std::string_view b);

}  // namespace zefr::sjis
