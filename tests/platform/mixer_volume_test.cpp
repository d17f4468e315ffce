/*
 * Tests how Mixer scales samples: set_volume on a 0..255 scale, set_attenuation in hundredths of a
 * decibel, fade_to moving the volume over a number of milliseconds, and set_volume cancelling a
 * fade. Each case plays a sound of constant value, so one mixed sample shows the factor in use;
 * first_sample mixes a single frame and returns its left sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"

namespace zefr {
namespace {

Pcm constant(int frames, int16_t value) {
  Pcm pcm;
  pcm.samples.assign(size_t(frames) * 2, value);
  return pcm;
}

int16_t first_sample(Mixer& m) {
  int16_t out[2];
  m.mix(out, 1);
  return out[0];
}

TEST(MixerVolume, VolumeScalesTheSamples) {
  struct Case {
    int volume;
    int16_t in, out;
  } cases[] = {{255, 10000, 10000}, {255, -32768, -32768}, {0, 10000, 0},
               {128, 10000, 5019},  {51, -20000, -4000},   {300, 1234, 1234}};
  for (const Case& c : cases) {
    Mixer m;
    const SoundId id = m.add_sound(constant(4, c.in));
    m.set_volume(id, c.volume);
    m.play(id, false);
    EXPECT_NEAR(first_sample(m), c.out, 1) << c.volume << " " << c.in;
  }
}

TEST(MixerVolume, AttenuationIsInHundredthsOfADecibel) {
  struct Case {
    int attenuation;
    double factor;
  } cases[] = {{0, 1.0}, {600, 0.501}, {2000, 0.1}, {10000, 0.0}};
  for (const Case& c : cases) {
    Mixer m;
    const SoundId id = m.add_sound(constant(4, 20000));
    m.set_attenuation(id, c.attenuation);
    m.play(id, false);
    EXPECT_NEAR(first_sample(m), 20000 * c.factor, 25) << c.attenuation;
  }
}

TEST(MixerVolume, FadeReachesItsLevelAfterItsDuration) {
  Mixer m;
  const SoundId id = m.add_sound(constant(Mixer::kRate, 10000));
  m.play(id, false);
  // At 44100 frames a second, 100 ms is 4410 frames, so the last frame mixed here is the fade's
  // last.
  m.fade_to(id, 0, 100);  // 4410 frames
  std::vector<int16_t> out(4410 * 2);
  m.mix(out.data(), 4410);
  EXPECT_GT(out[0], 9990);
  EXPECT_NEAR(out[2205 * 2], 5000, 10);  // half-way, half the level
  // Each left sample is at most the one before it.
  for (size_t i = 2; i < out.size(); i += 2) ASSERT_LE(out[i], out[i - 2]) << "falls steadily";
  EXPECT_EQ(out[4409 * 2], 0);
  EXPECT_EQ(first_sample(m), 0);
  EXPECT_TRUE(m.playing(id)) << "a fade alone does not stop";
  EXPECT_EQ(m.volume(id), 0);
}

TEST(MixerVolume, FadeUpAndFadeOutThatStops) {
  Mixer m;
  const SoundId id = m.add_sound(constant(Mixer::kRate, 8000));
  m.set_volume(id, 0);
  m.play(id, true);
  // 10 ms is 441 frames, so the 441st frame is at full volume.
  m.fade_to(id, 255, 10);  // 441 frames
  std::vector<int16_t> out(441 * 2);
  m.mix(out.data(), 441);
  EXPECT_EQ(out[440 * 2], 8000);
  m.fade_to(id, 0, 20, /*stop_at_end=*/true);
  std::vector<int16_t> rest(882 * 2);
  // The 20 ms fade is 882 frames: after 881 the sound still plays, and the 882nd frame ends it
  // because stop_at_end is set.
  m.mix(rest.data(), 881);
  EXPECT_TRUE(m.playing(id));
  m.mix(rest.data(), 1);
  EXPECT_FALSE(m.playing(id));
}

TEST(MixerVolume, SetVolumeEndsAFade) {
  Mixer m;
  const SoundId id = m.add_sound(constant(Mixer::kRate, 10000));
  m.play(id, false);
  m.fade_to(id, 0, 1000);
  std::vector<int16_t> out(200);
  m.mix(out.data(), 100);
  // After 100 frames of a 1000 ms fade, set_volume gives full level again at once.
  m.set_volume(id, 255);
  EXPECT_EQ(first_sample(m), 10000);
}

}  // namespace
}  // namespace zefr
