// Sound costs: mixing sixteen playing voices (the fraction of real time one core spends per
// second of audio is the reported time divided by one second), the same through the game's
// sound channels with their per-frame update, decoding a three-minute Ogg Vorbis track, and
// decoding WADY music.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/ogg_decoder.h"
#include "platform/audio/sound_decoder.h"
#include "platform/audio/wav_header.h"
#include "platform/headless/headless_backend.h"
#include "sound/sound.h"
#include "sound/wady.h"

namespace {

using namespace zefr;

DecodedSound tone(int channels, int rate, double hz, int64_t frames) {
  // Samples are interleaved by channel, so the vector holds frames * channels values.
  DecodedSound s{channels, rate, {}};
  s.samples.reserve(size_t(frames * channels));
  // Channel c sounds at hz + 50 * c with amplitude 9000. A stereo 440 Hz tone has 440 Hz on the
  // left and 490 Hz on the right.
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.samples.push_back(int16_t(
          std::lround(9000 * std::sin(2 * std::numbers::pi * (hz + 50 * c) * double(i) / rate))));
  return s;
}

// One second of mixed audio with 16 looping voices at different rates and volumes.
void BM_MixSixteenVoicesOneSecond(benchmark::State& state) {
  Mixer mixer;
  for (int v = 0; v < 16; ++v) {
    Pcm pcm;
    std::string error;
    // Voice v is mono when v is even and stereo when odd, 22050 Hz when v is divisible by 3 and
    // 44100 Hz otherwise, at 220 + 20 * v Hz. Each has 30000 frames and loops.
    to_mixer_pcm(tone(v % 2 + 1, v % 3 == 0 ? 22050 : 44100, 220 + 20 * v, 30000), 1.0, pcm, error);
    const SoundId id = mixer.add_sound(std::move(pcm));
    // Volumes run from 100 for voice 0 to 235 for voice 15.
    mixer.set_volume(id, 100 + 9 * v);
    mixer.play(id, true);
  }
  // The buffer holds one second of interleaved stereo: kRate frames times two samples.
  std::vector<int16_t> out(size_t(Mixer::kRate) * 2);
  for (auto _ : state) {
    // The second is mixed in 1024-frame chunks, the last one clipped by min. Offsets are doubled
    // because the output is stereo.
    for (int at = 0; at < Mixer::kRate; at += 1024) {
      const int n = std::min(1024, Mixer::kRate - at);
      mixer.mix(out.data() + size_t(at) * 2, n);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // kIsRate divides the iterations by elapsed time and kInvert turns that back into seconds per
  // iteration, i.e. seconds of work per second of audio.
  state.counters["fraction_of_real_time"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixSixteenVoicesOneSecond)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> tone_wav(double hz, int frames) {
  const DecodedSound s = tone(1, 44100, hz, frames);
  // The data size is frames * 2 bytes: mono, 16-bit samples.
  std::vector<uint8_t> bytes = wav_header(44100, 1, uint32_t(frames) * 2);
  for (int16_t v : s.samples) {
    // Each sample is written low byte first.
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(uint16_t(v) >> 8));
  }
  return bytes;
}

// One second of a game's sound: eight loop channels fading in, voice, effect, two background
// voices and four pooled sounds (sixteen channels), 60 per-frame updates and the mixing.
void BM_SoundChannelsOneSecond(benchmark::State& state) {
  std::string error;
  Kit kit(make_headless_backend({}, error));
  kit.set_path_resolver([](std::string_view path, std::vector<uint8_t>& out) {
    // Only the path's length is used: the pitch is 200 + (length * 13 % 400) Hz, so names of
    // different lengths sound at different pitches. Every lookup succeeds.
    out = tone_wav(200 + double(path.size() * 13 % 400), 30000);
    return true;
  });
  Engine engine(kit);
  engine.archives.voice[0].present = true;
  engine.archives.voice[0].prefix = "zr_cv\\";
  engine.archives.sound_effect[0].prefix = "zr_se\\";
  for (int n = 90; n <= 94; ++n) engine.vars.g[size_t(n)] = 200;
  SoundState& s = engine.sound;
  // Sound is initialised before any of the play calls below.
  init_sound(engine, s);
  for (int ch = 0; ch < kLoopChannels; ++ch)
    fade_in_loop(engine, s, "LOOP" + std::to_string(ch), ch, 3000);
  play_background_voice(engine, s, "BGA.BGB");
  play_voice(engine, s, "LINE");
  play_effect(engine, s, "HIT");
  for (int i = 0; i < 4; ++i) play_pooled(engine, s, "POP" + std::to_string(i));
  constexpr int kFrameSamples = Mixer::kRate / 60;
  std::vector<int16_t> out(size_t(kFrameSamples) * 2);
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) {
      // Each game frame runs one update and then mixes kRate / 60 frames, so 60 of them make one
      // second.
      update_sound(engine, s);
      kit.mixer().mix(out.data(), kFrameSamples);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["fraction_of_real_time"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoundChannelsOneSecond)->Unit(benchmark::kMillisecond);

void BM_DecodeThreeMinuteOgg(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  std::string error;
  // Three minutes of 440 Hz stereo are encoded once, outside the loop, at quality 0.4.
  encode_ogg(tone(2, 44100, 440, int64_t(44100) * 180), 0.4f, bytes, error);
  for (auto _ : state) {
    DecodedSound out;
    // A failed decode stops the benchmark with the decoder's message instead of timing empty
    // output.
    if (!decode_sound(bytes, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.samples.data());
  }
  // The compressed size is reported beside the time.
  state.counters["bytes"] = double(bytes.size());
}
// Decoding three minutes is slow, so the run is fixed at three iterations.
BENCHMARK(BM_DecodeThreeMinuteOgg)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeWadyMinute(benchmark::State& state) {
  const DecodedSound input = tone(2, 44100, 440, int64_t(44100) * 60);
  std::vector<uint8_t> bytes;
  std::string error;
  // One minute of stereo is encoded once with empty options. Only decode_wady is timed.
  encode_wady(input.samples, 2, 44100, {}, bytes, error);
  for (auto _ : state) {
    WadySamples out;
    decode_wady(bytes, out, error);
    benchmark::DoNotOptimize(out.samples.data());
  }
  // The throughput is counted in encoded bytes per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeWadyMinute)->Unit(benchmark::kMillisecond);

}  // namespace
