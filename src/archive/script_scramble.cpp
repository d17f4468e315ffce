/*
 * Shifts each byte from kScrambleStart on by its key character: descrambling adds, scrambling
 * subtracts, and an empty key changes nothing.
 */
#include "archive/script_scramble.h"

namespace zefr {

namespace {

void shift(std::span<uint8_t> entry, std::string_view key, int sign, uint64_t at = 0) {
  if (key.empty()) return;
  // With at 10, i starts at 6, which is byte 16 of the whole entry.
  for (size_t i = at < kScrambleStart ? size_t(kScrambleStart - at) : 0; i < entry.size(); ++i)
    entry[i] = uint8_t(entry[i] + sign * static_cast<unsigned char>(key[(at + i) % key.size()]));
}

}  // namespace

void descramble_script(std::span<uint8_t> entry, std::string_view key, uint64_t at) {
  shift(entry, key, 1, at);
}
void scramble_script(std::span<uint8_t> entry, std::string_view key) {
  shift(entry, key, -1);
}

}  // namespace zefr
