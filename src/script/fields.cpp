#include "script/fields.h"

#include <cstdint>

namespace zefr {

namespace {

std::string_view skip_blanks(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// Field n of a text whose leading blanks are already skipped; nullopt-like: sets found.
// `,` and `:` are ASCII bytes below 0x40, so they can never be the trail byte of a
// double-byte character and a plain byte search is safe.
std::string_view nth_field(std::string_view text, int n, bool& found) {
  found = false;
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t sep = text.find_first_of(",:", start);
    if (sep == std::string_view::npos) return {};
    start = sep + 1;
  }
  found = true;
  size_t end = text.find_first_of(",:", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string_view field(std::string_view text, int n) {
  bool found = false;
  return nth_field(skip_blanks(text), n, found);
}

std::string_view list_field(std::string_view text, int n) {
  std::string_view rest = skip_blanks(text);
  bool found = false;
  std::string_view value = nth_field(rest, n, found);
  return (rest.empty() || !found) ? kEndOfList : value;
}

int32_t parse_number(std::string_view text, bool* wrapped) {
  std::string_view rest = skip_blanks(text);
  size_t at = 0;
  bool negative = at < rest.size() && rest[at] == '-';
  if (negative) ++at;
  bool hex = at < rest.size() && rest[at] == '$';
  if (hex) ++at;
  // Unsigned arithmetic: a value too large for 32 bits wraps instead of overflowing.
  uint32_t value = 0;
  uint64_t exact = 0;
  for (; at < rest.size(); ++at) {
    int digit =
        hex ? hex_digit(rest[at]) : (rest[at] >= '0' && rest[at] <= '9' ? rest[at] - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
    if (exact <= UINT32_MAX) exact = exact * (hex ? 16u : 10u) + static_cast<uint64_t>(digit);
  }
  if (wrapped) *wrapped = exact > UINT32_MAX;
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t field_number(std::string_view text, int n) {
  return parse_number(field(text, n));
}

}  // namespace zefr
