// Where a UTF-8 text holds characters the game's Shift-JIS cannot store, or bytes that are
// not UTF-8 at all: the toolkit names each one instead of letting it turn into '?'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zfr {

struct Unstorable {
  size_t offset = 0;      // byte offset in the text
  int column = 0;         // 1-based, in characters
  std::string character;  // the character, or the single stray byte
  bool not_utf8 = false;
};

std::vector<Unstorable> find_unstorable(std::string_view utf8);

// "Shift-JIS cannot store 'é'" or "not UTF-8 (byte 0xE9)".
std::string describe(const Unstorable& place);

}  // namespace zfr
