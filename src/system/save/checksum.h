// The save files' checksum: the table-driven CRC-32 of the reflected polynomial 0xEDB88320,
// started from 0 and not inverted at the end (unlike the usual CRC-32, which starts from and
// ends with all ones).
#pragma once

#include <cstdint>
#include <span>

namespace zefr {

uint32_t save_checksum(std::span<const uint8_t> bytes);

}  // namespace zefr
