// A game built by the toolkit starts music, an effect and a voice from its script; the headless
// run's sound output shows each tone starting and stopping at the frame the script gives.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "game_fixture.h"
#include "platform/audio/wav_header.h"
#include "platform/audio/wav_reader.h"
#include "sine_wav.h"

namespace zefr::e2e {
namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // one headless frame at 60 Hz
constexpr int kBlock = 147;                // 1/300 s: whole cycles of every tone below
constexpr double kAmplitude = 8000;

// Where a tone sounds in the left channel: each run of blocks in which its amplitude is above
// half of what was recorded, from the first sample of its first block to one past its last.
struct Span {
  int64_t start = -1;
  int64_t end = -1;
};

std::vector<Span> find_tone(const DecodedSound& sound, int hz) {
  std::vector<Span> runs;
  const int64_t frames = sound.frames();
  for (int64_t block = 0; block + kBlock <= frames; block += kBlock) {
    std::complex<double> sum;
    for (int i = 0; i < kBlock; ++i) {
      const double x = sound.samples[size_t((block + i) * sound.channels)];
      sum += x * std::polar(1.0, -2 * std::numbers::pi * hz * double(block + i) / kRate);
    }
    if (2 * std::abs(sum) / kBlock < kAmplitude / 2) continue;
    if (runs.empty() || runs.back().end != block) runs.push_back({block, block});
    runs.back().end = block + kBlock;
  }
  return runs;
}

constexpr int kMusicHz = 600;
constexpr int kVoiceHz = 1200;
constexpr int kEffectHz = 2400;
constexpr int kEffectSamples = kRate / 4;  // 15 frames
constexpr int kVoiceSamples = kRate / 2;   // 30 frames

// Volumes full (the parameter file's defaults for G90..G94), then: music and the effect
// together; the voice 31 frames later (SLEEP 480 holds the script for 30 frames of 16 ms, and
// it goes on in the next); the effect again once the voice has ended; the music stopped 31
// frames after that. Each time is checked to within one frame.
GameSources sound_game() {
  GameSources g;
  g.config = std::string(kDefaultConfig) +
             "param_209 = 255\nparam_210 = 255\nparam_211 = 255\n"
             "param_212 = 255\nparam_213 = 255\n";
  g.scripts["_start"] =
      "@MUSIC 1\n"
      "@SE HIT\n"
      "@SLEEP 480\n"
      "@CV LINE\n"
      "@UNTIL CV\n"
      "@SE HIT\n"
      "@SLEEP 480\n"
      "@MUSIC 0\n"
      "@SLEEP 5000\n";
  g.kit_files = {
      {"zr_ogm.zfr", "BGM01.OGG", sine_wav(kMusicHz, kRate, kRate, kAmplitude), "ogm"},
      {"zr_se.zfr", "HIT.OGG", sine_wav(kEffectHz, kEffectSamples, kRate, kAmplitude)},
      {"zr_cv.zfr", "LINE.OGG", sine_wav(kVoiceHz, kVoiceSamples, kRate, kAmplitude)},
  };
  return g;
}

TEST(SoundGame, MusicEffectAndVoiceStartAndStopAtTheirFrames) {
  TestGame game("sound_game");
  ASSERT_EQ(game.build(sound_game()), "");
  RunOptions options;
  options.frames = 150;
  options.audio = true;
  game.run_cleanly(options);

  const std::optional<DecodedSound> sound = game.heard();
  ASSERT_TRUE(sound);

  // The one-second track loops without a gap until MUSIC 0; the effect plays twice.
  const std::vector<Span> music = find_tone(*sound, kMusicHz);
  const std::vector<Span> effect = find_tone(*sound, kEffectHz);
  const std::vector<Span> voice = find_tone(*sound, kVoiceHz);
  ASSERT_EQ(music.size(), 1u);
  ASSERT_EQ(effect.size(), 2u);
  ASSERT_EQ(voice.size(), 1u);

  const int64_t m = music[0].start;
  const int64_t voice_start = m + 31 * kFrameSamples;
  const int64_t voice_end = voice_start + kVoiceSamples;
  struct Expected {
    const char* what;
    int64_t actual;
    int64_t expected;
  };
  const Expected checks[] = {
      {"music starts in the first frame", m, 0},
      {"effect starts with the music", effect[0].start, m},
      {"effect ends after its length", effect[0].end, m + kEffectSamples},
      {"voice starts 31 frames on", voice[0].start, voice_start},
      {"voice ends after its length", voice[0].end, voice_end},
      // The frame after the voice's last sample ends the wait; the script goes on in the next.
      {"UNTIL CV holds the effect until the voice ends", effect[1].start,
       voice_end + kFrameSamples * 3 / 2},
      {"effect ends after its length", effect[1].end, effect[1].start + kEffectSamples},
      {"music stops 31 frames after that", music[0].end, effect[1].start + 31 * kFrameSamples},
  };
  for (const Expected& c : checks)
    EXPECT_NEAR(double(c.actual), double(c.expected), kFrameSamples)
        << c.what << ": sample " << c.actual << ", expected " << c.expected;
}

// A 24-bit WAV effect plays; an effect in a sample size nobody decodes is named on stderr with
// the reason, once, and the game goes on.
TEST(SoundGame, WideSamplesPlayAndAnUndecodableSoundIsNamed) {
  std::string wide = sine_wav(kEffectHz, kEffectSamples, kRate, kAmplitude);
  std::vector<uint8_t> bytes = wav_header(kRate, 1, uint32_t(kEffectSamples) * 3);
  bytes[34] = 24;  // bits per sample
  bytes[32] = 3;   // block size
  for (int i = 0; i < 4; ++i) bytes[size_t(28 + i)] = uint8_t((kRate * 3) >> (8 * i));
  for (int i = 0; i < kEffectSamples; ++i) {
    bytes.push_back(0);  // the low byte the mixer drops
    bytes.push_back(uint8_t(wide[size_t(44 + 2 * i)]));
    bytes.push_back(uint8_t(wide[size_t(45 + 2 * i)]));
  }
  std::string odd = sine_wav(kEffectHz, 8, kRate, kAmplitude);
  odd[34] = 12;  // 12-bit samples

  GameSources g = sound_game();
  g.scripts["_start"] = "@SE ODD\n@SE WIDE\n@SLEEP 480\n@SE ODD\n@SLEEP 5000\n";
  g.kit_files = {{"zr_se.zfr", "WIDE.OGG", std::string(bytes.begin(), bytes.end())},
                 {"zr_se.zfr", "ODD.OGG", odd}};
  TestGame game("sound_wide");
  ASSERT_EQ(game.build(g), "");
  RunOptions options;
  options.frames = 60;
  options.audio = true;
  const RunResult result = game.run(options);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> reports = unexpected_reports(result.err);
  ASSERT_EQ(reports.size(), 1u) << result.err;
  EXPECT_NE(reports[0].find("ODD.ogg cannot be played: WAV: WAV sample size of 12 bits"),
            std::string::npos)
      << reports[0];

  const std::optional<DecodedSound> sound = game.heard();
  ASSERT_TRUE(sound);
  const std::vector<Span> effect = find_tone(*sound, kEffectHz);
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_NEAR(double(effect[0].end - effect[0].start), double(kEffectSamples), kFrameSamples);
}

}  // namespace
}  // namespace zefr::e2e
