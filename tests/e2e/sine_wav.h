// The sound the end-to-end games play and then look for in the run's WAV: a mono 16-bit WAV of
// `samples` samples of a sine at `hz`.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/wav_header.h"

namespace zefr::e2e {

inline std::string sine_wav(int hz, int samples, int rate = 44100, double amplitude = 8000) {
  std::vector<uint8_t> bytes = wav_header(rate, 1, uint32_t(samples) * 2);
  for (int i = 0; i < samples; ++i) {
    const auto v =
        uint16_t(int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate))));
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  return {bytes.begin(), bytes.end()};
}

}  // namespace zefr::e2e
