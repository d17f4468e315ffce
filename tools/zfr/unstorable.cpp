/*
 * Scans UTF-8 text for characters Shift-JIS cannot hold and for bytes that do not form valid
 * UTF-8, giving each one's byte offset and 1-based character column. describe turns one finding
 * into a message.
 */
#include "zfr/unstorable.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"

namespace zfr {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start one.
size_t utf8_length(unsigned char lead) {
  // Continuation bytes 0x80–0xBF, the leads 0xC0 and 0xC1, and anything from 0xF5 up give 0.
  return lead < 0x80                   ? 1
         : lead >= 0xC2 && lead < 0xE0 ? 2
         : lead >= 0xE0 && lead < 0xF0 ? 3
         : lead >= 0xF0 && lead < 0xF5 ? 4
                                       : 0;
}

}  // namespace

std::vector<Unstorable> find_unstorable(std::string_view utf8) {
  std::vector<Unstorable> places;
  // When the whole text converts, nothing is reported. Only a failed conversion leads to testing
  // each character on its own.
  if (zefr::text::utf8_to_sjis(utf8)) return places;
  int column = 1;
  for (size_t at = 0; at < utf8.size(); ++column) {
    const size_t length = utf8_length(static_cast<unsigned char>(utf8[at]));
    // A byte that cannot start a sequence is taken alone, so the scan still advances.
    const std::string_view character = utf8.substr(at, length == 0 ? 1 : length);
    const bool whole = length != 0 && character.size() == length &&
                       std::all_of(character.begin() + 1, character.end(), [](char c) {
                         return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
                       });
    // A sequence that fails the check is reported by its first byte alone, flagged as not UTF-8.
    if (!whole)
      places.push_back({at, column, std::string(1, utf8[at]), true});
    else if (!zefr::text::utf8_to_sjis(character))
      places.push_back({at, column, std::string(character), false});
    at += character.size();
  }
  return places;
}

std::string describe(const Unstorable& place) {
  if (!place.not_utf8) return "Shift-JIS cannot store '" + place.character + "'";
  char text[40];
  std::snprintf(text, sizeof text, "not UTF-8 (byte 0x%02X)",
                static_cast<unsigned char>(place.character[0]));
  return text;
}

}  // namespace zfr
