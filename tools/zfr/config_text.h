// The text form of "_CONFIG.ZFR", so that authors can write and edit a game's parameter file.
//
//   # comment
//   length = 4096
//   [OFFSET] NAME = VALUE   # meaning
//
// One field a line, named as in the layout table; the offset in front is optional and, when
// given, must be the field's own. Fields left out are zero; `length` (default 4096) is the
// file's size, and `tail` holds the bytes past the first 4096 when the file is longer. A dump
// builds back into the very same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zfr {

inline constexpr uint64_t kConfigDefaultLength = 4096;
inline constexpr uint64_t kConfigMaxLength = uint64_t(64) << 20;  // refused above this

std::string dump_config(std::span<const uint8_t> file);

struct ConfigError {
  int line = 0;  // 1-based; 0 for the text as a whole
  std::string message;
};

// Builds the file's bytes from its text. On failure returns false, fills `error` and leaves
// `out` empty.
bool build_config(std::string_view text, std::vector<uint8_t>& out, ConfigError& error);

}  // namespace zfr
