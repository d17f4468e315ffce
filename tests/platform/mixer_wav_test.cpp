/*
 * Tests the WAV reader, the choice of decoder by content and the conversion of decoded sound to
 * the mixer's Pcm. wav builds a file from a fmt chunk, the optional `extra` bytes and a data
 * chunk, and writes the RIFF size only once all bytes are in place. The read_wav tests cover each
 * sample layout, skipping unknown chunks, truncated data and the refusal of damaged files with a
 * message. decode_sound is checked on how it names the format in its errors, and to_mixer_pcm on
 * copying, doubling mono, resampling and the rate factor.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/pcm.h"
#include "platform/audio/sound_decoder.h"
#include "platform/audio/wav_reader.h"

namespace zefr {
namespace {

void put16(std::vector<uint8_t>& b, int v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  // Low half first, which keeps the whole value little-endian.
  put16(b, int(v & 0xFFFF));
  put16(b, int(v >> 16));
}
void tag(std::vector<uint8_t>& b, const char* t) {
  b.insert(b.end(), t, t + 4);
}

// A WAV file with the given format and sample bytes; `extra` goes between the chunks.
std::vector<uint8_t> wav(int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         const std::vector<uint8_t>& extra = {}, int format = 1) {
  std::vector<uint8_t> b;
  tag(b, "RIFF");
  put32(b, 0);  // fixed below
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, format);
  put16(b, channels);
  put32(b, uint32_t(rate));
  // The byte rate and block size follow from channels and bits; mono 24-bit at 48000 gives 144000
  // and 3.
  put32(b, uint32_t(rate * channels * bits / 8));
  put16(b, channels * bits / 8);
  put16(b, bits);
  b.insert(b.end(), extra.begin(), extra.end());
  tag(b, "data");
  put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // The RIFF size counts every byte after its own field, that is the whole file less the tag and
  // the size.
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(riff >> (8 * i));
  return b;
}

TEST(WavReader, ReadsEachSampleLayout) {
  DecodedSound s;
  std::string error;
  ASSERT_TRUE(
      read_wav(wav(2, 22050, 16, {0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF, 0x01, 0x00}), s, error))
      << error;
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.rate, 22050);
  EXPECT_EQ(s.samples, (std::vector<int16_t>{0x1234, -32768, -1, 1}));

  ASSERT_TRUE(read_wav(wav(1, 8000, 8, {0, 128, 255}), s, error)) << error;
  EXPECT_EQ(s.channels, 1);
  // 8-bit samples are unsigned with 128 as zero: 0 becomes -32768, 128 becomes 0 and 255 becomes
  // (255 - 128) * 256 = 32512.
  EXPECT_EQ(s.samples, (std::vector<int16_t>{-32768, 0, 32512}));

  // Wider integer samples keep their top 16 bits.
  ASSERT_TRUE(read_wav(wav(1, 48000, 24, {0xAB, 0x34, 0x12, 0xFF, 0xFF, 0xFF}), s, error)) << error;
  EXPECT_EQ(s.samples, (std::vector<int16_t>{0x1234, -1}));
  // 32-bit samples keep their two top bytes: 0x80000000 gives -32768.
  ASSERT_TRUE(read_wav(wav(1, 48000, 32, {0xCD, 0xAB, 0x34, 0x12, 0, 0, 0, 0x80}), s, error))
      << error;
  EXPECT_EQ(s.samples, (std::vector<int16_t>{0x1234, -32768}));

  // Float samples: 0.5, -1, beyond 1 clamped, NaN silent.
  ASSERT_TRUE(read_wav(
      wav(1, 44100, 32, {0, 0, 0, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x40, 0, 0, 0xC0, 0x7F}, {}, 3),
      s, error))
      << error;
  EXPECT_EQ(s.samples, (std::vector<int16_t>{16384, -32768, 32767, 0}));
}

TEST(WavReader, SkipsUnknownChunksWithTheirPadding) {
  // The chunk declares 3 bytes, and a pad byte follows to reach an even length; the reader has to
  // skip both to find the data chunk.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  DecodedSound s;
  std::string error;
  ASSERT_TRUE(read_wav(wav(1, 44100, 16, {5, 0, 6, 0}, list), s, error)) << error;
  EXPECT_EQ(s.samples, (std::vector<int16_t>{5, 6}));
}

TEST(WavReader, TruncatedDataKeepsTheWholeFramesThatArePresent) {
  auto file = wav(2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0});
  // Five of the eight data bytes stay, while the data chunk still declares 8: one whole stereo
  // frame and one byte of the next.
  file.resize(file.size() - 3);
  DecodedSound s;
  std::string error;
  ASSERT_TRUE(read_wav(file, s, error)) << error;
  EXPECT_EQ(s.samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavReader, DamagedFilesAreRefusedWithAMessage) {
  const auto good = wav(2, 44100, 16, {1, 0, 2, 0});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto with = [&](size_t at, uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  // 36 bytes end right after the fmt chunk: 12 of RIFF header, 8 of chunk header and 16 of format.
  std::vector<uint8_t> no_data(good.begin(), good.begin() + 36);
  std::vector<uint8_t> huge_fmt = good;
  // Bytes 16..19 are the fmt chunk's size field, set to 0xFFFFFFFF.
  huge_fmt[16] = 0xFF, huge_fmt[17] = 0xFF, huge_fmt[18] = 0xFF, huge_fmt[19] = 0xFF;
  // A second format chunk that has no sample size: nothing of the first may stand in for it.
  std::vector<uint8_t> second_format;
  // Format 1, two channels and a rate of 44100, but a byte rate, block size and bits per sample of
  // zero.
  tag(second_format, "fmt ");
  put32(second_format, 16);
  for (const int v : {1, 2}) put16(second_format, v);
  for (const uint32_t v : {44100u, 0u}) put32(second_format, v);
  for (const int v : {0, 0}) put16(second_format, v);
  // Offset 32 is the block size field, and the case "block size lies" sets it to 7 where channels
  // * bits / 8 is 4.
  const Case cases[] = {
      {"empty", {}},
      {"second format chunk without a sample size", wav(2, 44100, 16, {1, 0, 2, 0}, second_format)},
      {"not RIFF", with(0, 'X')},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"no data chunk", no_data},
      {"format chunk past the end", huge_fmt},
      {"compressed", wav(2, 44100, 16, {0, 0}, {}, 2)},
      {"three channels", wav(3, 44100, 16, {0, 0, 0, 0, 0, 0})},
      {"no channels", wav(0, 44100, 16, {})},
      {"12-bit", wav(1, 44100, 12, {0, 0})},
      {"64-bit float", wav(1, 44100, 64, {0, 0, 0, 0, 0, 0, 0, 0}, {}, 3)},
      {"rate zero", wav(1, 0, 16, {0, 0})},
      {"rate huge", wav(1, 4000000, 16, {0, 0})},
      {"block size lies", with(32, 7)},
  };
  for (const Case& c : cases) {
    DecodedSound s;
    std::string error;
    EXPECT_FALSE(read_wav(c.bytes, s, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(SoundDecoder, PicksTheFormatByContent) {
  DecodedSound s;
  std::string error;
  EXPECT_TRUE(decode_sound(wav(1, 44100, 16, {1, 0}), s, error));
  EXPECT_FALSE(decode_sound(std::vector<uint8_t>{'X', 'Y', 'Z', 'W', 0, 0}, s, error));
  // Bytes not recognised as any format give this exact message.
  EXPECT_EQ(error, "unknown sound format");
  // Recognised as Ogg by its first bytes, then refused by the Ogg decoder as damaged.
  EXPECT_FALSE(decode_sound(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0}, s, error));
  EXPECT_EQ(error.rfind("Ogg Vorbis: ", 0), 0u) << error;
  EXPECT_FALSE(decode_sound(wav(1, 44100, 12, {1, 0}), s, error));
  // WAV errors come back with the "WAV: " prefix before the reader's own message.
  EXPECT_EQ(error, "WAV: WAV sample size of 12 bits not supported");
}

TEST(MixerPcm, MixerRateStereoIsCopiedUnchanged) {
  // Fields in order: channels, rate, interleaved samples.
  DecodedSound in{2, 44100, {1, -2, 3, -4, 32767, -32768}};
  Pcm out;
  std::string error;
  ASSERT_TRUE(to_mixer_pcm(in, 1.0, out, error));
  EXPECT_EQ(out.samples, in.samples);
}

TEST(MixerPcm, MonoIsDoubledAndOtherRatesResampled) {
  DecodedSound in{1, 22050, {0, 1000, 2000}};
  Pcm out;
  std::string error;
  ASSERT_TRUE(to_mixer_pcm(in, 1.0, out, error));
  // Mono is put on both channels, and 22050 is doubled by linear interpolation: 3 frames become 6,
  // with midpoints 500 and 1500, and the last frame has no next sample, so it holds 2000.
  EXPECT_EQ(out.samples,
            (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}));
  EXPECT_EQ(out.source_rate, 22050);
}

TEST(MixerPcm, RateFactorChangesTheLength) {
  DecodedSound in{2, 44100, std::vector<int16_t>(2 * 1000, 7)};
  Pcm out;
  std::string error;
  ASSERT_TRUE(to_mixer_pcm(in, 2.0, out, error));
  // 1000 frames with a factor of 2 give 500, and a factor of 0.5 gives 2000.
  EXPECT_EQ(out.frames(), 500);
  ASSERT_TRUE(to_mixer_pcm(in, 0.5, out, error));
  EXPECT_EQ(out.frames(), 2000);
  // Factors of 0 and 100 are refused, as is a sound at rate 100 with no samples.
  EXPECT_FALSE(to_mixer_pcm(in, 0.0, out, error));
  EXPECT_FALSE(to_mixer_pcm(in, 100.0, out, error));
  EXPECT_FALSE(to_mixer_pcm(DecodedSound{2, 100, {}}, 1.0, out, error));
}

}  // namespace
}  // namespace zefr
