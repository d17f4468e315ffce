/*
 * Reads RIFF WAVE bytes into a DecodedSound. A chunk walk from offset 12 parses each fmt chunk
 * into a Format, which takes its per-sample reader from the encoding table, and stops at the first
 * data chunk, so a format chunk counts only if it comes before the data. Each sample is then
 * converted by that reader, bits / 8 bytes apart.
 */
#include "platform/audio/wav_reader.h"

#include <cstring>
#include <string>

namespace zefr {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool tag_is(const uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

// One sample in the file's encoding to the mixer's 16 bits: integer samples keep their top
// 16 bits, float samples are clamped to [-1, 1].
using SampleReader = int16_t (*)(const uint8_t* p);

// Unsigned 8-bit is centred on 128: 0 gives -32768, 255 gives 32512.
int16_t read_u8(const uint8_t* p) {
  return int16_t((int(p[0]) - 128) * 256);
}
int16_t read_s16(const uint8_t* p) {
  return int16_t(le16(p));
}
// Bytes 1 and 2 of a little-endian 24-bit sample are its top 16 bits; the low byte is dropped.
int16_t read_s24(const uint8_t* p) {
  return int16_t(le16(p + 1));
}
int16_t read_s32(const uint8_t* p) {
  return int16_t(le16(p + 2));
}
int16_t read_f32(const uint8_t* p) {
  const uint32_t bits = le32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  // !(value > -1) holds for NaN as well as for -1 and below; only NaN is unequal to itself.
  if (!(value > -1.0f)) return value != value ? 0 : -32768;  // NaN is silence
  if (value >= 1.0f) return 32767;
  return int16_t(value * 32768.0f);
}

struct SampleEncoding {
  uint16_t tag, bits;
  SampleReader read;
};

// Each tag and bit-size pair appears once, so at most one row matches.
constexpr SampleEncoding kEncodings[] = {
    {kFormatPcm, 8, read_u8},   {kFormatPcm, 16, read_s16},   {kFormatPcm, 24, read_s24},
    {kFormatPcm, 32, read_s32}, {kFormatFloat, 32, read_f32},
};

struct Format {
  uint16_t tag = 0, channels = 0, bits = 0, block_align = 0;
  uint32_t rate = 0;
  SampleReader read = nullptr;
};

// Fixed offsets: tag 0, channels 2, rate 4, block size 12, bits 14; the bytes-per-second field at
// 8 is not read.
bool read_format(std::span<const uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) return error = "WAV format chunk too short", false;
  f = Format{};  // a second format chunk keeps nothing of the first
  const uint8_t* p = chunk.data();
  f.tag = le16(p);
  f.channels = le16(p + 2);
  f.rate = le32(p + 4);
  f.block_align = le16(p + 12);
  f.bits = le16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The sub-format GUID starts with the real format tag.
    if (chunk.size() < 26) return error = "WAV extensible format chunk too short", false;
    f.tag = le16(p + 24);
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    return error = "WAV is neither integer nor float PCM (format " + std::to_string(f.tag) + ")",
           false;
  if (f.channels != 1 && f.channels != 2) return error = "WAV channel count not 1 or 2", false;
  for (const SampleEncoding& e : kEncodings)
    if (e.tag == f.tag && e.bits == f.bits) f.read = e.read;
  if (!f.read)
    return error = "WAV sample size of " + std::to_string(f.bits) + " bits not supported", false;
  if (f.rate < uint32_t(kMinSoundRate) || f.rate > uint32_t(kMaxSoundRate))
    return error = "WAV sample rate out of range", false;
  // Keeps later reads in bounds: 16-bit stereo needs a block of 4, and frames times the block
  // never exceeds the data.
  if (f.block_align != f.channels * f.bits / 8) return error = "WAV block size mismatch", false;
  return true;
}

}  // namespace

bool is_wav(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && tag_is(bytes.data(), "RIFF") && tag_is(bytes.data() + 8, "WAVE");
}

bool read_wav(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error) {
  if (!is_wav(bytes)) return error = "not a RIFF WAVE file", false;
  // The RIFF size is often wrong in the wild; the chunks are walked up to the real end.
  Format format;
  bool have_format = false;
  std::span<const uint8_t> data;
  bool have_data = false;
  size_t at = 12;
  // at never passes the end (checked below), so this subtraction cannot wrap; a chunk header needs
  // 8 bytes.
  while (bytes.size() - at >= 8) {
    const uint8_t* head = bytes.data() + at;
    const size_t size = le32(head + 4);
    const size_t body = at + 8;
    const size_t room = bytes.size() - body;
    if (tag_is(head, "fmt ")) {
      if (size > room) return error = "WAV format chunk runs past the end", false;
      if (!read_format(bytes.subspan(body, size), format, error)) return false;
      have_format = true;
    } else if (tag_is(head, "data")) {
      // A data chunk cut short keeps what is there (a truncated download still plays).
      data = bytes.subspan(body, size < room ? size : room);
      have_data = true;
      break;
    }
    // Any other chunk that overruns the file ends the walk.
    if (size > room) break;
    // A 5-byte chunk is followed by one pad byte, so the next header starts 6 bytes on.
    at = body + size + (size & 1);  // chunks are padded to even sizes
    if (at > bytes.size()) break;
  }
  if (!have_format) return error = "WAV has no format chunk", false;
  if (!have_data) return error = "WAV has no data chunk", false;

  // A trailing partial frame is dropped: 10 bytes at block size 4 give 2 frames.
  const size_t frames = data.size() / format.block_align;
  out.channels = format.channels;
  out.rate = int(format.rate);
  out.samples.resize(frames * format.channels);
  const size_t width = format.bits / 8;
  for (size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = format.read(data.data() + i * width);
  return true;
}

}  // namespace zefr
