// Files a test keeps in memory for the kit to read, and the tone it plays from them.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"

namespace zefr::test_support {

// File paths as the kit asks for them ("zr_se0\\HIT.ogg"), with their bytes.
using MemoryFiles = std::map<std::string, std::vector<uint8_t>>;

// Makes `kit` read its files from `files`, which must outlive it; a path not there is missing.
inline void read_from(Kit& kit, const MemoryFiles& files) {
  kit.set_path_resolver([&files](std::string_view path, std::vector<uint8_t>& out) {
    const auto it = files.find(std::string(path));
    if (it == files.end()) return false;
    out = it->second;
    return true;
  });
}

// A 16-bit mono WAV of `frames` samples of a 440 Hz tone at the mixer rate.
inline std::vector<uint8_t> tone_wav(int frames) {
  std::vector<uint8_t> w;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(uint8_t(v >> (8 * i)));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put(36 + uint32_t(frames) * 2, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put(uint32_t(frames) * 2, 4);
  for (int i = 0; i < frames; ++i)
    put(uint16_t(int16_t(std::lround(8000 * std::sin(i * 0.0627)))), 2);
  return w;
}

}  // namespace zefr::test_support
