#include "platform/printable.h"

#include <cstdio>

namespace zefr {
namespace {

std::string escaped(const char* form, unsigned value) {
  char out[8];
  std::snprintf(out, sizeof out, form, value);
  return out;
}

// The length of a well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t sequence_length(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Leads 0x80..0xC1 (continuation bytes, overlong two-byte starts) and 0xF5 up give 0; 0xE3, for
  // instance, gives 3.
  const size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  // A sequence cut off by the end of the text counts as none.
  if (length == 0 || text.size() - at < length) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view utf8, bool keep_newlines) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[at]);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      ++at;
    } else if (c == '\n' && keep_newlines) {
      out += '\n';
      ++at;
    } else if (c < 0x80) {
      out += escaped("\\x%02X", c);
      ++at;
    } else if (const size_t length = sequence_length(utf8, at); length == 0) {
      out += escaped("\\x%02X", c);
      ++at;
    } else if (c == 0xC2 && static_cast<unsigned char>(utf8[at + 1]) < 0xA0) {
      out += escaped("\\u%04X", static_cast<unsigned char>(utf8[at + 1]));  // a C1 control
      at += 2;
    } else {
      out.append(utf8, at, length);
      at += length;
    }
  }
  return out;
}

}  // namespace zefr
