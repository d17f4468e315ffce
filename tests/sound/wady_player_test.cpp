/*
 * Tests the WADY stream reader and the music attenuation. ramp encodes a mono stream whose samples
 * give their own position, so the output shows where the reader was. The reader tests check the
 * jump from loop end back to loop start, silence after the first pass when asked, two output
 * frames per source frame for a 22050 Hz stream, restart, and refusal of data without the magic.
 * wady_attenuation maps master, music, fade and the enable flag to one value.
 */
#include "sound/wady_player.h"

#include <gtest/gtest.h>

namespace zefr {
namespace {

// A mono stream of `frames` bytes whose samples are absolute values: sample i is
// ((i % 64) << 9), so each output frame tells where the reader is.
std::vector<uint8_t> ramp(uint32_t rate, uint32_t frames, uint32_t loop_start, uint32_t loop_end) {
  std::vector<int16_t> samples;
  // Each frame is 512 above the one before and the ramp starts again every 64 frames, so the
  // largest value, 63 << 9 = 32256, still fits in int16.
  for (uint32_t i = 0; i < frames; ++i) samples.push_back(int16_t((i % 64) << 9));
  std::vector<uint8_t> out;
  std::string error;
  WadyEncodeOptions options{1, loop_start, loop_end};
  EXPECT_TRUE(encode_wady(samples, 1, rate, options, out, error)) << error;
  return out;
}

TEST(WadyReader, LongStreamLoopsFromLoopStartAndSaysSo) {
  const uint32_t frames = 44100 * 4;
  std::string error;
  // The loop end lies 6 frames before the end of the data, and false keeps the stream looping.
  auto reader = open_wady(ramp(44100, frames, 10, frames - 6), false, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_TRUE(reader->loops);
  // The output is interleaved stereo, two int16 per frame, and the read asks for 4 frames more
  // than the source holds.
  std::vector<int16_t> out(2 * (frames + 4));
  ASSERT_EQ(reader->read(out.data(), int(frames + 4)), int(frames + 4));
  const size_t at_end = frames - 6;  // the first frame read after the loop end
  EXPECT_EQ(out[2 * (at_end - 1)], int16_t(((at_end - 1) % 64) << 9));
  // After the last frame before the loop end, the reader continues with source frame 10, whose
  // value is 10 << 9 = 5120.
  EXPECT_EQ(out[2 * at_end], int16_t((10 % 64) << 9));
  EXPECT_EQ(out[2 * at_end + 1], out[2 * at_end]);  // mono goes to both sides
  EXPECT_TRUE(reader->looped_once);
}

TEST(WadyReader, SilenceAfterTheFirstLoopWhenAsked) {
  const uint32_t frames = 44100 * 4;
  std::string error;
  // With true the reader goes silent after one pass instead of looping.
  auto reader = open_wady(ramp(44100, frames, 0, 0), true, error);
  ASSERT_TRUE(reader) << error;
  std::vector<int16_t> out(2 * (frames + 100));
  ASSERT_EQ(reader->read(out.data(), int(frames + 100)), int(frames + 100));
  // The last real frame, 176399, is frame 15 of its ramp (176400 % 64 is 16), so its value is 15
  // << 9 and not zero.
  EXPECT_NE(out[2 * (frames - 1)], 0);
  for (uint32_t i = frames; i < frames + 100; ++i) ASSERT_EQ(out[2 * i], 0) << i;
}

TEST(WadyReader, ShortStreamPlaysOnceAtTheMixerRate) {
  std::string error;
  auto reader = open_wady(ramp(22050, 100, 0, 0), false, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_FALSE(reader->loops);
  std::vector<int16_t> out(2 * 400);
  // 100 source frames at 22050 Hz give 200 output frames, so the output runs at twice that rate;
  // the stream does not loop, so the read stops at 200 of the 400 frames asked for.
  EXPECT_EQ(reader->read(out.data(), 400), 200);  // each source frame twice
  EXPECT_EQ(out[2 * 2], int16_t(1 << 9));
  EXPECT_EQ(out[2 * 3], int16_t(1 << 9));
  // After restart the reader gives the same 200 frames again.
  reader->restart();
  EXPECT_EQ(reader->read(out.data(), 400), 200);
}

TEST(WadyReader, EntryWithoutMagicIsRefused) {
  std::string error;
  EXPECT_FALSE(open_wady(std::vector<uint8_t>(64, 0), false, error));
  EXPECT_FALSE(error.empty());
}

TEST(WadyAttenuation, FollowsMasterMusicAndFade) {
  struct Case {
    int master, music, fade;
    bool enabled;
    int expected;
  };
  // Full volumes give 0; master or music at zero, or a disabled channel, gives kWadySilent; fade
  // 500 at half volumes gives a larger value than fade 0.
  const Case cases[] = {
      {256, 256, 0, true, 0},         {128, 128, 0, true, 5420 - 1365},
      {128, 128, 500, true, 6082},    {0, 256, 0, true, kWadySilent},
      {256, 0, 0, true, kWadySilent}, {256, 256, 0, false, kWadySilent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wady_attenuation(c.master, c.music, c.fade, c.enabled), c.expected)
        << c.master << " " << c.music << " " << c.fade;
}

}  // namespace
}  // namespace zefr
