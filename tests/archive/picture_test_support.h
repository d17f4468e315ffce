// Helpers for the picture codec tests: hand-made entries and picture bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace zefr::picture_test {

struct EntryHeader {
  uint8_t flags = 0;
  uint8_t bytes_per_pixel = 4;
  int width = 1, height = 1;
  uint32_t lz_size = 0;  // the run-length stage's input length
};

// A header followed by `packed`; the packed size field says packed.size().
inline std::vector<uint8_t> make_entry(const EntryHeader& h, const std::vector<uint8_t>& packed) {
  const uint32_t p = uint32_t(packed.size());
  std::vector<uint8_t> e = {0,
                            0,
                            h.flags,
                            h.bytes_per_pixel,
                            uint8_t(p),
                            uint8_t(p >> 8),
                            uint8_t(p >> 16),
                            uint8_t(p >> 24),
                            uint8_t(h.lz_size),
                            uint8_t(h.lz_size >> 8),
                            uint8_t(h.lz_size >> 16),
                            uint8_t(h.lz_size >> 24),
                            uint8_t(h.width),
                            uint8_t(h.width >> 8),
                            uint8_t(h.height),
                            uint8_t(h.height >> 8)};
  e.insert(e.end(), packed.begin(), packed.end());
  return e;
}

// An LZ stream that carries `bytes` as single literals (flag bytes of zero).
inline std::vector<uint8_t> lz_literals(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 8 == 0) out.push_back(0);
    out.push_back(bytes[i]);
  }
  return out;
}

inline std::vector<uint8_t> bytes_of(const Image& image) {
  std::vector<uint8_t> out;
  for (const Pixel& p : image.pixels) out.insert(out.end(), {p.b, p.g, p.r, p.a});
  return out;
}

}  // namespace zefr::picture_test
