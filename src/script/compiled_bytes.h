// Little-endian field access for the compiled format; callers check the bounds first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zefr::compiled_bytes {

// The bytes at `at` and `at + 1` form the value, low byte first; they are promoted to int before
// the shift.
inline uint16_t get_u16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to uint32_t before its shift, so the top byte's 24-bit shift cannot
// overflow a signed int.
inline uint32_t get_u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Appends the low byte first: 0x1234 becomes 34 12.
inline void put_u16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

inline void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}

}  // namespace zefr::compiled_bytes
