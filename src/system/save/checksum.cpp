/*
 * Computes the save files' checksum, a CRC-32 driven by a 256-entry table that is built at compile
 * time from the reflected polynomial, with one table lookup per input byte.
 */
#include "system/save/checksum.h"

#include <array>

namespace zefr {
namespace {

constexpr std::array<uint32_t, 256> make_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = make_table();

}  // namespace

uint32_t save_checksum(std::span<const uint8_t> bytes) {
  uint32_t crc = 0;
  // The low byte of the running value, xored with the input byte, picks the table entry, and the
  // running value shifts right by eight bits.
  for (uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc;
}

}  // namespace zefr
