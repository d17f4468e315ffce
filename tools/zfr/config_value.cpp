/*
 * Converts one parameter field's bytes to its text form and back, choosing the method by the
 * field's kind. Numbers and rectangles use the layout's number range, reader and writer. A text
 * shows a Shift-JIS character as UTF-8 only when converting it back gives the same bytes, and
 * escapes any other byte as \xNN. Raw fields are pairs of hex digits. Formatting drops trailing
 * zero bytes because parsing writes into a buffer the caller has zeroed, so formatting and then
 * parsing restores the field byte for byte; parsers return an empty string or the reason for
 * refusal.
 */
#include "zfr/config_value.h"

#include <cstdio>
#include <optional>

#include "platform/text_codec.h"

namespace zfr {
namespace {

using zefr::FieldKind;
using zefr::ParamField;

// Only spaces and tabs are removed; a '\r' or other whitespace stays part of the value.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Bytes with trailing zeros left out: the builder fills them back in.
std::span<const uint8_t> without_trailing_zeros(std::span<const uint8_t> bytes) {
  // Only zeros at the end are dropped: {41 00 42 00 00} keeps the first three bytes, and an
  // all-zero field becomes empty.
  size_t n = bytes.size();
  while (n > 0 && bytes[n - 1] == 0) --n;
  return bytes.first(n);
}

void append_hex_byte(std::string& out, uint8_t byte) {
  // High nibble first, in lower case: 0xA5 appends "a5".
  static constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

// Both cases are accepted; -1 lets callers reject a byte that is not a hex digit.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes in the Shift-JIS character starting with `lead`: 2 for a lead byte, 1 for half-width
// katakana, 0 for a byte that starts no non-ASCII character.
size_t sjis_char_length(uint8_t lead) {
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) return 2;
  if (lead >= 0xA1 && lead <= 0xDF) return 1;
  return 0;
}

// The character's UTF-8 form, when converting it back gives the very same bytes.
std::optional<std::string> round_trip_utf8(std::string_view sjis) {
  // Comparing the converted-back bytes with the input means a character is written as UTF-8 only
  // when parsing it later cannot produce different bytes.
  std::optional<std::string> utf8 = zefr::text::sjis_to_utf8(sjis);
  if (!utf8) return std::nullopt;
  std::optional<std::string> back = zefr::text::utf8_to_sjis(*utf8);
  if (!back || *back != sjis) return std::nullopt;
  return utf8;
}

std::string quote_text(std::span<const uint8_t> field) {
  std::span<const uint8_t> bytes = without_trailing_zeros(field);
  std::string out = "\"";
  // `i` advances one byte for ASCII and for escapes, and by the character's length for a Shift-JIS
  // character shown as UTF-8.
  for (size_t i = 0; i < bytes.size();) {
    uint8_t c = bytes[i];
    // Quote and backslash are escaped so that unquote_text can tell the closing quote and its own
    // escapes apart from content.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
      ++i;
      continue;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      ++i;
      continue;
    }
    size_t length = sjis_char_length(c);
    // A two-byte character cut off by the end of the kept bytes, or one that does not round-trip,
    // falls through to \xNN for its first byte only; the byte after it is then examined afresh.
    if (length > 0 && i + length <= bytes.size()) {
      std::string_view ch(reinterpret_cast<const char*>(bytes.data() + i), length);
      if (std::optional<std::string> utf8 = round_trip_utf8(ch)) {
        out += *utf8;
        i += length;
        continue;
      }
    }
    // Control bytes, 0x7F and bytes that start no Shift-JIS character also end up here.
    out += "\\x";
    append_hex_byte(out, c);
    ++i;
  }
  return out + '"';
}

std::string unquote_text(std::string_view value, std::span<uint8_t> out) {
  // The shortest accepted value is the two quotes of an empty text; a lone quote is refused.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"')
    return "a text is written in double quotes";
  std::string_view inner = value.substr(1, value.size() - 2);
  std::string bytes;
  for (size_t i = 0; i < inner.size();) {
    auto c = uint8_t(inner[i]);
    if (c == '\\') {
      // Only \\, \" and \xNN are known escapes; \xNN needs both digits inside the quotes, so a
      // value ending in "\x4" is an unknown escape.
      if (i + 1 < inner.size() && (inner[i + 1] == '\\' || inner[i + 1] == '"')) {
        bytes += inner[i + 1];
        i += 2;
        continue;
      }
      if (i + 3 < inner.size() && inner[i + 1] == 'x' && hex_digit(inner[i + 2]) >= 0 &&
          hex_digit(inner[i + 3]) >= 0) {
        bytes += char(hex_digit(inner[i + 2]) * 16 + hex_digit(inner[i + 3]));
        i += 4;
        continue;
      }
      return "unknown escape in text (use \\\\, \\\" or \\xNN)";
    }
    // An unescaped quote inside the text would otherwise end it early.
    if (c == '"') return "a double quote inside a text is written \\\"";
    if (c < 0x20 || c == 0x7F) return "control character in text (write it as \\xNN)";
    if (c < 0x80) {
      bytes += char(c);
      ++i;
      continue;
    }
    // The whole run of bytes at or above 0x80 is converted at once, so a multi-byte UTF-8
    // character is never split; one unconvertible character refuses the whole value.
    size_t end = i;
    while (end < inner.size() && uint8_t(inner[end]) >= 0x80) ++end;
    std::optional<std::string> sjis = zefr::text::utf8_to_sjis(inner.substr(i, end - i));
    if (!sjis) return "text is not UTF-8 that Shift-JIS can hold (write such bytes as \\xNN)";
    bytes += *sjis;
    i = end;
  }
  // The size is checked after conversion because the Shift-JIS length differs from the UTF-8
  // length; `out` is written only on success, so its tail keeps the caller's zeros.
  if (bytes.size() > out.size())
    return "text too long: " + std::to_string(bytes.size()) + " bytes in Shift-JIS, the field " +
           "holds " + std::to_string(out.size());
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return {};
}

// An optional sign comes first, then decimal or 0x-prefixed hex: "-0x10" gives -16. "0x" alone is
// read as decimal and fails on the 'x'; hex letters in a decimal number fail because their digit
// value reaches the base.
std::optional<int64_t> parse_number(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // A lone sign leaves nothing and fails. At most twelve hex digits is below 2^48, which int64
  // holds without overflow.
  if (text.empty() || text.size() > 12) return std::nullopt;  // 12 digits: no overflow
  int64_t value = 0;
  for (char c : text) {
    int digit = hex_digit(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

std::string parse_number_into(FieldKind kind, std::string_view text, uint8_t* out) {
  std::optional<int64_t> value = parse_number(text);
  if (!value) return "'" + std::string(trim(text)) + "' is not a number";
  // The value is checked against the kind's range before it is written, so write_number only
  // receives values inside that range.
  zefr::NumberRange range = zefr::number_range(kind);
  if (*value < range.min || *value > range.max)
    return std::to_string(*value) + " is out of range (" + std::to_string(range.min) + " to " +
           std::to_string(range.max) + ")";
  zefr::write_number(kind, out, *value);
  return {};
}

std::string format_number(FieldKind kind, const uint8_t* at) {
  int64_t value = zefr::read_number(kind, at);
  // U32 fields print as eight upper-case hex digits, 255 giving "0x000000FF"; other kinds print in
  // decimal. parse_number reads both forms back.
  if (kind != FieldKind::U32) return std::to_string(value);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08llX", static_cast<unsigned long long>(value));
  return hex;
}

}  // namespace

std::string format_hex(std::span<const uint8_t> bytes) {
  std::span<const uint8_t> kept = without_trailing_zeros(bytes);
  // An empty or all-zero field prints "00", which parses back to one zero byte and leaves the rest
  // of the zeroed buffer as it was.
  if (kept.empty()) return "00";
  std::string out;
  out.reserve(kept.size() * 2);
  for (uint8_t b : kept) append_hex_byte(out, b);
  return out;
}

std::string parse_hex(std::string_view value, std::span<uint8_t> out) {
  value = trim(value);
  // Empty or odd-length input is refused and the size is checked before any byte is written; a bad
  // digit found midway still leaves the earlier pairs written in `out`.
  if (value.empty() || value.size() % 2 != 0) return "raw bytes are written as pairs of hex digits";
  if (value.size() / 2 > out.size())
    return "too many bytes: " + std::to_string(value.size() / 2) + ", the field holds " +
           std::to_string(out.size());
  for (size_t i = 0; i < value.size(); i += 2) {
    int high = hex_digit(value[i]), low = hex_digit(value[i + 1]);
    if (high < 0 || low < 0) return "raw bytes are written as pairs of hex digits";
    out[i / 2] = uint8_t(high * 16 + low);
  }
  return {};
}

std::string format_field(const ParamField& field, std::span<const uint8_t> bytes) {
  switch (field.kind) {
    case FieldKind::Text:
      return quote_text(bytes);
    case FieldKind::Raw:
      return format_hex(bytes);
    case FieldKind::Rect:
      // A rectangle is four two-byte numbers at offsets 0, 2, 4 and 6, so `bytes` must hold at
      // least 8.
      return format_number(field.kind, &bytes[0]) + ", " + format_number(field.kind, &bytes[2]) +
             ", " + format_number(field.kind, &bytes[4]) + ", " +
             format_number(field.kind, &bytes[6]);
    default:
      return format_number(field.kind, bytes.data());
  }
}

std::string parse_field(const ParamField& field, std::string_view value, std::span<uint8_t> out) {
  value = trim(value);
  switch (field.kind) {
    case FieldKind::Text:
      return unquote_text(value, out);
    case FieldKind::Raw:
      return parse_hex(value, out);
    case FieldKind::Rect: {
      // Each of the first three numbers ends at the next comma and the fourth takes the rest:
      // "0,0,640,480" writes 0, 0, 640 and 480 to out[0], out[2], out[4] and out[6], while
      // "1,2,3,4,5" hands "4,5" to the last number and fails.
      for (int i = 0; i < 4; ++i) {
        size_t comma = i < 3 ? value.find(',') : std::string_view::npos;
        if (i < 3 && comma == std::string_view::npos)
          return "a rectangle is four numbers: left, top, right, bottom";
        std::string error = parse_number_into(field.kind, value.substr(0, comma), &out[2 * i]);
        if (!error.empty()) return error;
        value = i < 3 ? value.substr(comma + 1) : std::string_view();
      }
      return {};
    }
    default:
      return parse_number_into(field.kind, value, out.data());
  }
}

}  // namespace zfr
