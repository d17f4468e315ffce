// Little-endian fields of the save files, written in place; callers check the bounds first.
#pragma once

#include <cstdint>
#include <span>

#include "script/compiled_bytes.h"

namespace zefr::save_bytes {

using compiled_bytes::get_u16;
using compiled_bytes::get_u32;

inline void set_u16(std::span<uint8_t> b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

inline void set_u32(std::span<uint8_t> b, size_t at, uint32_t v) {
  for (size_t k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

}  // namespace zefr::save_bytes
