#include "archive/script_scramble.h"

namespace zefr {

namespace {

void shift(std::span<uint8_t> entry, std::string_view key, int sign) {
  if (key.empty()) return;
  for (size_t i = kScrambleStart; i < entry.size(); ++i)
    entry[i] = uint8_t(entry[i] + sign * static_cast<unsigned char>(key[i % key.size()]));
}

}  // namespace

void descramble_script(std::span<uint8_t> entry, std::string_view key) {
  shift(entry, key, 1);
}
void scramble_script(std::span<uint8_t> entry, std::string_view key) {
  shift(entry, key, -1);
}

}  // namespace zefr
