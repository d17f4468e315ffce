// The scramble that protects compiled scripts inside script archives: every byte from 16 on
// (the compiled header stays plain) is shifted by the key character at its position mod the
// key length; descrambling adds, scrambling subtracts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zefr {

inline constexpr size_t kScrambleStart = 16;

// `at` is where `entry` begins inside the whole entry, so a large entry can pass in pieces.
void descramble_script(std::span<uint8_t> entry, std::string_view key, uint64_t at = 0);
void scramble_script(std::span<uint8_t> entry, std::string_view key);

}  // namespace zefr
