/*
 * Tests Mixer playback of sounds added as Pcm, checking the mixed output frame by frame. ramp
 * makes the value of frame i equal to base + i, so the output shows which frame of the sound was
 * played. The mix helper fills its buffer with -1 before mixing, so a sample the mixer failed to
 * write would show up as -1 instead of passing for silence. The tests cover the exact end of a
 * one-shot, loop restarts, pause, resume, stop and play keeping or resetting the position, the
 * summing and clipping of voices, the refusal of bad ids, and control calls made while another
 * thread mixes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"

namespace zefr {
namespace {

// A stereo sound whose frame i holds sample value base + i on both channels, so that the
// mixed output tells which frame was played.
Pcm ramp(int frames, int base = 1) {
  Pcm pcm;
  pcm.source_rate = Mixer::kRate;
  for (int i = 0; i < frames; ++i) pcm.samples.insert(pcm.samples.end(), 2, int16_t(base + i));
  return pcm;
}

std::vector<int16_t> mix(Mixer& m, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, int16_t(-1));
  m.mix(out.data(), frames);
  return out;
}

TEST(MixerPlayback, OneShotStopsAfterExactlyItsLength) {
  // The 100 frames are mixed in three calls whose sizes depend on split; split 1 begins with a
  // call for zero frames and split 100 has a middle call for zero frames.
  for (int split : {1, 7, 99, 100}) {
    Mixer m;
    const SoundId id = m.add_sound(ramp(100));
    ASSERT_TRUE(m.play(id, false));
    mix(m, split - 1);
    EXPECT_TRUE(m.playing(id)) << split;
    mix(m, 100 - (split - 1) - 1);
    EXPECT_TRUE(m.playing(id)) << "one frame left, split " << split;
    // The last frame (value 100) comes first, then two silent frames; last[5] is the right sample
    // of the third frame.
    const auto last = mix(m, 3);
    EXPECT_FALSE(m.playing(id)) << split;
    EXPECT_EQ(last[0], 100);  // the last frame, then silence
    EXPECT_EQ(last[2], 0);
    EXPECT_EQ(last[5], 0);
  }
}

TEST(MixerPlayback, SilenceWithNothingPlaying) {
  Mixer m;
  m.add_sound(ramp(10));
  // Adding a sound does not start it, so all 10000 samples are 0.
  for (int16_t s : mix(m, 5000)) ASSERT_EQ(s, 0);
}

TEST(MixerPlayback, LoopRestartsAtItsLoopStart) {
  Mixer m;
  const SoundId id = m.add_sound(ramp(10));
  m.set_loop_start(id, 6);
  ASSERT_TRUE(m.play(id, true));
  const auto out = mix(m, 18);
  // With a loop start of 6, after frame 9 (value 10) playback goes back to frame 6, whose value is
  // 7.
  const std::vector<int16_t> expect = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7, 8, 9, 10, 7, 8, 9, 10};
  for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(out[i * 2], expect[i]) << i;
  EXPECT_TRUE(m.playing(id));
}

TEST(MixerPlayback, LoopStartBeyondTheEndRestartsAtTheBeginning) {
  Mixer m;
  const SoundId id = m.add_sound(ramp(4));
  m.set_loop_start(id, 50);
  m.play(id, true);
  const auto out = mix(m, 6);
  // out[8] is the left sample of frame 4, the first frame after the end of the 4-frame sound; a
  // loop start of 50 lies past the end, so playback goes back to frame 0.
  EXPECT_EQ(out[8], 1);
  EXPECT_EQ(out[10], 2);
}

TEST(MixerPlayback, StopPauseAndResumeKeepThePosition) {
  Mixer m;
  const SoundId id = m.add_sound(ramp(100));
  m.play(id, false);
  // Ten frames are played, so the position is 10.
  mix(m, 10);
  m.pause(id);
  EXPECT_FALSE(m.playing(id));
  // A paused sound gives silence and does not move on: on resume, frame 10 (value 11) plays next.
  EXPECT_EQ(mix(m, 4)[0], 0);
  m.resume(id);
  EXPECT_EQ(mix(m, 1)[0], 11);
  m.stop(id);
  // Stop keeps the position, and play with from_start false goes on from it; with from_start true
  // it goes back to frame 0.
  EXPECT_EQ(m.position(id), 11);
  m.play(id, false, /*from_start=*/false);
  EXPECT_EQ(mix(m, 1)[0], 12);
  m.play(id, false, /*from_start=*/true);
  EXPECT_EQ(mix(m, 1)[0], 1);
}

TEST(MixerPlayback, VoicesAddAndClip) {
  Mixer m;
  Pcm loud;
  // Eight samples make four stereo frames of 30000.
  loud.samples.assign(8, 30000);
  const SoundId a = m.add_sound(loud);
  const SoundId b = m.add_sound(loud);
  const SoundId c = m.add_sound(ramp(4, 5));
  m.play(a, false);
  m.play(c, false);
  // Both voices are summed, 30000 + 5; a second loud voice would give 60005, which is clipped to
  // 32767.
  EXPECT_EQ(mix(m, 1)[0], 30005);
  m.play(b, false);
  EXPECT_EQ(mix(m, 1)[0], 32767);
}

TEST(MixerPlayback, BadHandlesAndEmptySoundsAreRefused) {
  Mixer m;
  EXPECT_FALSE(m.play(-1, false));
  // No sound has been added yet, so id 3 does not exist.
  EXPECT_FALSE(m.play(3, false));
  const SoundId empty = m.add_sound(Pcm{});
  EXPECT_FALSE(m.play(empty, true));
  // Calls made with ids that were never added must leave the mixer unchanged, with no sound
  // playing.
  m.stop(42);
  m.set_volume(-5, 10);
  m.fade_to(7, 0, 100);
  EXPECT_FALSE(m.playing(42));
  const SoundId id = m.add_sound(ramp(3));
  m.remove(id);
  EXPECT_FALSE(m.play(id, false));
  // After remove, the handle is refused, and the next add_sound gives that same handle back.
  EXPECT_EQ(m.add_sound(ramp(3)), id);  // the freed handle is reused
}

}  // namespace
}  // namespace zefr

namespace zefr {
namespace {

// The audio device mixes on its own thread while the game adds, plays and frees sounds.
TEST(MixerThreads, ControlCallsDuringMixingAreSafe) {
  Mixer m;
  std::atomic<bool> done{false};
  std::atomic<int64_t> mixed{0};
  // The audio thread mixes 256 frames at a time until `done` is set, and `mixed` counts the frames
  // it has produced.
  std::thread audio([&] {
    std::vector<int16_t> out(2 * 256);
    while (!done.load()) {
      m.mix(out.data(), 256);
      mixed.fetch_add(256);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // Each sound is added, played, looped for every third i, faded, paused for every seventh i and
    // removed, all while the other thread keeps mixing.
    const SoundId id = m.add_sound(ramp(64 + i % 100));
    m.play(id, i % 3 == 0);
    m.fade_to(id, i % 256, 5);
    if (i % 7 == 0) m.pause(id);
    m.remove(id);
  }
  const SoundId last = m.add_sound(ramp(10));
  m.play(last, true);
  const int64_t before = mixed.load();
  while (mixed.load() < before + 4096) std::this_thread::yield();  // it loops meanwhile
  done.store(true);
  audio.join();
  EXPECT_TRUE(m.playing(last));
  EXPECT_GE(m.position(last), 0);
  // A looping 10-frame sound must report a position in 0..9.
  EXPECT_LT(m.position(last), 10);
}

}  // namespace
}  // namespace zefr
