/*
 * Tests the audio decoders: a synthetic sine tone goes through encode_ogg and then decode_sound,
 * and the result must keep its channel count, rate, frame count and pitch. Cut-short or corrupted
 * Ogg data must be refused with an error message, and so must MP3 data that holds only a tag or
 * frame header. tone builds the input, and frequency measures the pitch of the decoded output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/mp3_decoder.h"
#include "platform/audio/ogg_decoder.h"
#include "platform/audio/sound_decoder.h"

namespace zefr {
namespace {

// Writes `frames` interleaved frames of a sine at `hz` with amplitude 12000, with the same value
// on every channel; at 22050 Hz a 441 Hz tone repeats every 50 frames.
DecodedSound tone(int channels, int rate, double hz, int frames) {
  DecodedSound s{channels, rate, {}};
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.samples.push_back(
          int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * i / rate))));
  return s;
}

// Rising zero crossings of the first channel, per second.
double frequency(const DecodedSound& s) {
  int crossings = 0;
  for (int64_t i = 1; i < s.frames(); ++i)
    if (s.samples[size_t((i - 1) * s.channels)] < 0 && s.samples[size_t(i * s.channels)] >= 0)
      ++crossings;
  // Scaling crossings per frame by the rate gives crossings per second, so one second of a 441 Hz
  // tone gives about 441.
  return crossings * double(s.rate) / double(s.frames());
}

TEST(OggDecoder, ToneKeepsItsLengthAndPitch) {
  for (int channels : {1, 2}) {
    std::vector<uint8_t> bytes;
    std::string error;
    // One second of tone is encoded, once in mono and once in stereo.
    ASSERT_TRUE(encode_ogg(tone(channels, 22050, 441, 22050), 0.4f, bytes, error)) << error;
    DecodedSound out;
    ASSERT_TRUE(decode_sound(bytes, out, error)) << error;
    EXPECT_EQ(out.channels, channels);
    EXPECT_EQ(out.rate, 22050);
    EXPECT_EQ(out.frames(), 22050);
    // The 3 Hz margin lets lossy coding shift a few zero crossings.
    EXPECT_NEAR(frequency(out), 441, 3);
  }
}

TEST(OggDecoder, DamagedStreamsAreRefused) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(encode_ogg(tone(1, 22050, 441, 4000), 0.4f, bytes, error)) << error;
  // The three inputs are the capture pattern alone, the first 60 bytes only, and the whole stream
  // with bytes 30 to 199 XORed with 0x5A.
  const std::vector<std::vector<uint8_t>> damaged = {
      {'O', 'g', 'g', 'S'},
      std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60),
      [&] {
        auto b = bytes;
        for (size_t i = 30; i < 200 && i < b.size(); ++i) b[i] ^= 0x5A;
        return b;
      }(),
  };
  for (const auto& d : damaged) {
    DecodedSound out;
    // The size in the failure message tells which of the three inputs was accepted.
    EXPECT_FALSE(decode_sound(d, out, error)) << d.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(Mp3Decoder, RecognisedByTagOrFrameHeaderAndDamageIsRefused) {
  // Both inputs pass is_mp3 but carry no decodable audio, so decode_sound must refuse both.
  const std::vector<uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
  const std::vector<uint8_t> frame = {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3, 4};
  EXPECT_TRUE(is_mp3(tagged));
  EXPECT_TRUE(is_mp3(frame));
  EXPECT_FALSE(is_mp3(std::vector<uint8_t>{0xFF, 0xF1}));  // AAC, not layer III
  DecodedSound out;
  std::string error;
  EXPECT_FALSE(decode_sound(tagged, out, error));
  EXPECT_FALSE(decode_sound(frame, out, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zefr
