#include "platform/audio/wav_reader.h"

#include <cstring>

namespace zefr {
namespace {

constexpr uint16_t kFormatPcm = 1;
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

struct Format {
  uint16_t tag = 0, channels = 0, bits = 0, block_align = 0;
  uint32_t rate = 0;
};

bool read_format(std::span<const uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) return error = "WAV format chunk too short", false;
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
  if (f.tag != kFormatPcm) return error = "WAV is not plain PCM", false;
  if (f.channels != 1 && f.channels != 2) return error = "WAV channel count not 1 or 2", false;
  if (f.bits != 8 && f.bits != 16) return error = "WAV sample size not 8 or 16 bits", false;
  if (f.rate < uint32_t(kMinSoundRate) || f.rate > uint32_t(kMaxSoundRate))
    return error = "WAV sample rate out of range", false;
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
    if (size > room) break;
    at = body + size + (size & 1);  // chunks are padded to even sizes
    if (at > bytes.size()) break;
  }
  if (!have_format) return error = "WAV has no format chunk", false;
  if (!have_data) return error = "WAV has no data chunk", false;

  const size_t frames = data.size() / format.block_align;
  out.channels = format.channels;
  out.rate = int(format.rate);
  out.samples.resize(frames * format.channels);
  const uint8_t* p = data.data();
  for (size_t i = 0; i < out.samples.size(); ++i) {
    out.samples[i] = format.bits == 8 ? int16_t((int(p[i]) - 128) * 256) : int16_t(le16(p + 2 * i));
  }
  return true;
}

}  // namespace zefr
