// The sound the end-to-end games play and then look for in the run's WAV: a mono 16-bit WAV of
// `samples` samples of a sine at `hz`, and how loud a tone is in part of a run's sound.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/wav_header.h"
#include "platform/audio/wav_reader.h"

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

// The amplitude of a tone at `hz` in the left channel over frames [from, to) of a run (60 a
// second) whose sound is at `rate`.
inline double tone_level(const DecodedSound& sound, int hz, int from, int to, int rate = 44100) {
  const int64_t first = int64_t(from) * rate / 60, last = int64_t(to) * rate / 60;
  std::complex<double> sum;
  for (int64_t i = first; i < last && i < sound.frames(); ++i)
    sum += double(sound.samples[size_t(i * sound.channels)]) *
           std::polar(1.0, -2 * std::numbers::pi * hz * double(i) / rate);
  return 2 * std::abs(sum) / double(last - first);
}

}  // namespace zefr::e2e
