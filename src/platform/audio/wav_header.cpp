/*
 * Builds the 44-byte header as little-endian fields: RIFF size, a fmt chunk for 16-bit integer
 * PCM, then the data chunk header.
 */
#include "platform/audio/wav_header.h"

namespace zefr {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void put_tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> wav_header(int rate, int channels, uint32_t data_bytes) {
  std::vector<uint8_t> h;
  h.reserve(44);
  put_tag(h, "RIFF");
  // 36 is everything after this field but the samples: WAVE, the 24-byte fmt chunk and the 8-byte
  // data header.
  put32(h, 36 + data_bytes);
  put_tag(h, "WAVE");
  put_tag(h, "fmt ");
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, uint32_t(channels));
  put32(h, uint32_t(rate));
  // Bytes per second: 44100 Hz stereo gives 176400.
  put32(h, uint32_t(rate * channels * 2));
  put16(h, uint32_t(channels * 2));
  put16(h, 16);
  put_tag(h, "data");
  put32(h, data_bytes);
  return h;
}

}  // namespace zefr
