/*
 * Steps through Shift-JIS text one character at a time. char_length decides whether the byte at a
 * position opens a two-byte character, and every other helper here walks forward from position 0
 * with it. A trail byte is therefore never read or upper-cased as an ASCII character.
 */
#include "script/sjis.h"

namespace zefr::sjis {

namespace {

char upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

size_t char_length(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (is_lead_byte(static_cast<uint8_t>(text[pos])) && pos + 1 < text.size()) return 2;
  return 1;
}

size_t next_char(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  return pos + char_length(text, pos);
}

bool is_char_start(std::string_view text, size_t pos) {
  if (pos > text.size()) return false;
  // The walk starts at 0, so the cost grows with pos; a pos inside a double-byte character is
  // stepped over, leaving at one past it and the result false.
  size_t at = 0;
  while (at < pos) at = next_char(text, at);
  return at == pos;
}

bool ends_with_backslash(std::string_view text) {
  return !text.empty() && text.back() == '\\' && is_char_start(text, text.size() - 1);
}

size_t find_char(std::string_view text, char c, size_t from) {
  // Walk from the start so that `from` landing on a trail byte is still read correctly.
  for (size_t at = 0; at < text.size(); at = next_char(text, at)) {
    if (at >= from && char_length(text, at) == 1 && text[at] == c) return at;
  }
  return std::string_view::npos;
}

void to_upper_in_place(std::string& text) {
  for (size_t at = 0; at < text.size(); at = next_char(text, at)) {
    if (char_length(text, at) == 1) text[at] = upper_ascii(text[at]);
  }
}

std::string to_upper(std::string_view text) {
  std::string out(text);
  to_upper_in_place(out);
  return out;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The sizes are equal and each step checks that both sides take the same length there, so both
  // strings share character boundaries; double-byte characters must match byte for byte.
  for (size_t at = 0; at < a.size(); at = next_char(a, at)) {
    size_t n = char_length(a, at);
    if (n != char_length(b, at)) return false;
    if (n == 1 ? upper_ascii(a[at]) != upper_ascii(b[at]) : a.substr(at, 2) != b.substr(at, 2)) {
      return false;
    }
  }
  return true;
}

}  // namespace zefr::sjis
