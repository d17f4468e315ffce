// Decoded sound in the mixer's one layout: 16-bit stereo frames at Mixer::kRate, and the
// conversion that brings any decoded sound (any rate, mono or stereo) to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zefr {

// A sound as a decoder returns it: interleaved 16-bit samples at the file's own rate.
struct DecodedSound {
  int channels = 0;  // 1 or 2
  int rate = 0;      // frames per second
  std::vector<int16_t> samples;

  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// A sound ready for mixing: interleaved stereo at Mixer::kRate.
struct Pcm {
  std::vector<int16_t> samples;
  int source_rate = 0;  // the rate it had before conversion, times the rate factor

  int64_t frames() const { return int64_t(samples.size()) / 2; }
};

// Accepted ranges; anything outside is a damaged file or a bad setting.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;
constexpr double kMinRateFactor = 0.1;
constexpr double kMaxRateFactor = 10.0;
// Longest sound held in memory (20 minutes); longer music goes through a stream.
constexpr int64_t kMaxPcmFrames = int64_t(44100) * 60 * 20;

// Converts to stereo at the mixer rate. `rate_factor` > 1 plays faster (and higher): the
// sound is resampled as if recorded at rate * rate_factor. Linear interpolation; a sound
// already at the mixer rate with factor 1 is copied unchanged. False (with `error`) for
// unusable input.
bool to_mixer_pcm(const DecodedSound& in, double rate_factor, Pcm& out, std::string& error);

}  // namespace zefr
