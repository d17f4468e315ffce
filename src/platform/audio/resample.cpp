/*
 * Converts a DecodedSound to stereo at Mixer::kRate by stepping a fixed-point source position and
 * interpolating linearly between neighbouring frames; a mono frame is read once for each output
 * channel.
 */
#include <cmath>

#include "platform/audio/mixer.h"
#include "platform/audio/pcm.h"

namespace zefr {
namespace {

constexpr int kFracBits = 24;  // fixed-point source position: 40.24 in an int64

int16_t sample_at(const DecodedSound& in, int64_t frame, int channel) {
  return in.samples[size_t(frame * in.channels + (in.channels == 2 ? channel : 0))];
}

}  // namespace

bool to_mixer_pcm(const DecodedSound& in, double rate_factor, Pcm& out, std::string& error) {
  if (in.channels != 1 && in.channels != 2) return error = "unsupported channel count", false;
  if (in.rate < kMinSoundRate || in.rate > kMaxSoundRate) return error = "unsupported rate", false;
  if (!(rate_factor >= kMinRateFactor && rate_factor <= kMaxRateFactor))
    return error = "rate factor out of range", false;

  const int64_t in_frames = in.frames();
  const double ratio = in.rate * rate_factor / Mixer::kRate;  // source frames per output frame
  // 100 source frames at ratio 0.5 give 200 output frames; an empty sound gives none, so the loop
  // never reads frame -1.
  const int64_t out_frames = in_frames == 0 ? 0 : int64_t(std::ceil(double(in_frames) / ratio));
  if (out_frames > kMaxPcmFrames) return error = "sound too long", false;

  out.source_rate = int(std::lround(in.rate * rate_factor));
  out.samples.assign(size_t(out_frames) * 2, 0);
  const bool same_rate = in.rate == Mixer::kRate && rate_factor == 1.0;
  // At ratio 0.5 the step is 2^23, so output frame 3 lands on source frame 1 with frac half way to
  // frame 2.
  const int64_t step = std::llround(ratio * double(int64_t(1) << kFracBits));
  for (int64_t i = 0; i < out_frames; ++i) {
    int64_t frame = i;
    int64_t frac = 0;
    if (!same_rate) {
      const int64_t pos = i * step;
      frame = pos >> kFracBits;
      frac = pos & ((int64_t(1) << kFracBits) - 1);
    }
    // Rounding of step or of the ceil can put the last positions past the end; they hold the last
    // frame.
    if (frame >= in_frames) frame = in_frames - 1, frac = 0;
    const int64_t next = frame + 1 < in_frames ? frame + 1 : frame;
    for (int c = 0; c < 2; ++c) {
      const int64_t a = sample_at(in, frame, c);
      const int64_t b = sample_at(in, next, c);
      out.samples[size_t(i * 2 + c)] = int16_t(a + (((b - a) * frac) >> kFracBits));
    }
  }
  return true;
}

}  // namespace zefr
