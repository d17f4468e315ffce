/*
 * Tests streamed sounds, where Mixer takes its frames from a StreamSource instead of stored
 * samples. The source is a pair of callbacks: one reads up to `frames` stereo frames and returns
 * how many it wrote, and the other seeks to a frame and reports whether that frame exists. Counter
 * provides both over a counter, so each output sample shows which source frame played. The tests
 * expect at most kStreamRingFrames frames to be read ahead, with service refilling between mix
 * calls, and they check silence on underrun, looping by seeking and the end of a source that gives
 * nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/mixer.h"

namespace zefr {
namespace {

// The sample value a Counter source gives frame i: i + 1, kept inside 16 bits.
int16_t value_of(int frame) {
  // The modulo keeps values inside int16_t, and the +1 keeps frame 0 from looking like silence.
  return int16_t(frame % 30000 + 1);
}

// A source of `length` frames whose frame i holds value_of(i), counting its rewinds.
struct Counter {
  int length = 0;
  int at = 0;
  int rewinds = 0;
  StreamSource source() {
    return {[this](int16_t* out, int frames) {
              int n = 0;
              // Stops at `length`, so the last read of a source can return fewer frames than asked
              // for.
              for (; n < frames && at < length; ++n, ++at)
                out[n * 2] = out[n * 2 + 1] = value_of(at);
              return n;
            },
            [this](int64_t frame) {
              ++rewinds;
              at = int(frame);
              // Moves the read position and reports false for a frame past the end.
              return frame < length;
            }};
  }
};

TEST(MixerStream, PlaysTheSourceThenEnds) {
  Counter c{.length = 3000};
  Mixer m;
  const SoundId id = m.add_stream(c.source());
  ASSERT_TRUE(m.play(id, false));
  std::vector<int16_t> out(2 * 3000);
  // Mixes 2999 of the 3000 frames; index 2998 * 2 is the left sample of frame 2998, whose value is
  // 2999.
  m.mix(out.data(), 2999);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2998 * 2], 2999);
  EXPECT_TRUE(m.playing(id));
  m.mix(out.data(), 2);
  // Of the next two frames, only the first has data (value 3000); the second is silent and the
  // stream has ended.
  EXPECT_EQ(out[0], 3000);
  EXPECT_EQ(out[2], 0);
  EXPECT_FALSE(m.playing(id));
}

TEST(MixerStream, LongSourcesAreDecodedAheadByService) {
  // service is called after each 1000-frame mix; without it, frames beyond the first ring would
  // not be ready.
  Counter c{.length = 132000};  // three rings, in steps of 1000
  Mixer m;
  const SoundId id = m.add_stream(c.source());
  m.play(id, false);
  std::vector<int16_t> out(2 * 1000);
  for (int frame = 0; frame < c.length; frame += 1000) {
    m.mix(out.data(), 1000);
    ASSERT_EQ(out[0], value_of(frame));
    ASSERT_EQ(out[999 * 2 + 1], value_of(frame + 999)) << frame;
    m.service();
  }
  m.mix(out.data(), 1);
  EXPECT_FALSE(m.playing(id));
}

TEST(MixerStream, UnderrunIsSilenceAndPlaybackGoesOn) {
  Counter c{.length = 2 * Mixer::kStreamRingFrames};
  Mixer m;
  const SoundId id = m.add_stream(c.source());
  m.play(id, false);
  std::vector<int16_t> out(2 * Mixer::kStreamRingFrames + 20);
  m.mix(out.data(), Mixer::kStreamRingFrames + 10);
  // Only one ring of frames was read ahead, so frame kStreamRingFrames + 1 is silent, yet the
  // sound is still playing.
  EXPECT_EQ(out[size_t(Mixer::kStreamRingFrames) * 2 + 2], 0);
  EXPECT_TRUE(m.playing(id));
  m.service();
  m.mix(out.data(), 1);
  // The silent frames did not advance the source: after service, the next frame played is frame
  // kStreamRingFrames.
  EXPECT_EQ(out[0], value_of(Mixer::kStreamRingFrames));
}

TEST(MixerStream, LoopingRewindsTheSource) {
  Counter c{.length = 5};
  Mixer m;
  const SoundId id = m.add_stream(c.source());
  // Frames 0..4 hold 1..5, and each loop seeks back to frame 2, whose value is 3.
  m.set_loop_start(id, 2);
  m.play(id, true);
  std::vector<int16_t> out(2 * 11);
  m.mix(out.data(), 11);
  const int expect[] = {1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(out[size_t(i) * 2], expect[i]) << i;
  EXPECT_TRUE(m.playing(id));
}

TEST(MixerStream, SourceThatCannotRewindEndsInsteadOfSpinning) {
  Mixer m;
  int calls = 0;
  const SoundId id =
      m.add_stream({[&](int16_t*, int) { return ++calls, 0; }, [](int64_t) { return true; }});
  m.play(id, true);
  int16_t out[2];
  m.mix(out, 1);
  EXPECT_FALSE(m.playing(id));
  EXPECT_LT(calls, 5);
}

}  // namespace
}  // namespace zefr
