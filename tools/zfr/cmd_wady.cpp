// zfr wady: the WADY music form to and from plain WAV.
//   zfr wady encode IN.wav OUT [--loop START END]   loop points in frames; END 0 = the end
//   zfr wady decode IN OUT.wav                      the whole stream once, without looping
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav_reader.h"
#include "platform/files.h"
#include "sound/wady.h"
#include "zfr/commands.h"

namespace zfr {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<uint8_t> wav_bytes(const zefr::WadySamples& sound) {
  const uint32_t data = uint32_t(sound.samples.size() * 2);
  const uint32_t block = uint32_t(sound.channels * 2);
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  put32(out, 36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);
  put16(out, uint32_t(sound.channels));
  put32(out, uint32_t(sound.rate));
  put32(out, uint32_t(sound.rate) * block);
  put16(out, block);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, data);
  for (int16_t s : sound.samples) put16(out, uint16_t(s));
  return out;
}

bool parse_frame(const std::string& text, uint32_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

int encode(Args args) {
  zefr::WadyEncodeOptions options;
  if (args.size() == 5 && args[2] == "--loop") {
    if (!parse_frame(args[3], options.loop_start_frame) ||
        !parse_frame(args[4], options.loop_end_frame))
      return fail("wady: loop points are frame numbers");
  } else if (args.size() != 2) {
    return fail("wady: usage: zfr wady encode IN.wav OUT [--loop START END]");
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!zefr::read_file(args[0], bytes, error)) return fail("wady: " + error);
  zefr::DecodedSound sound;
  if (!zefr::read_wav(bytes, sound, error)) return fail("wady: " + args[0] + ": " + error);
  std::vector<uint8_t> encoded;
  if (!zefr::encode_wady(sound.samples, sound.channels, sound.rate, options, encoded, error))
    return fail("wady: " + args[0] + ": " + error);
  if (!zefr::write_file_atomic(args[1], encoded, error)) return fail("wady: " + error);
  return 0;
}

int decode(Args args) {
  if (args.size() != 2) return fail("wady: usage: zfr wady decode IN OUT.wav");
  std::vector<uint8_t> bytes;
  std::string error;
  if (!zefr::read_file(args[0], bytes, error)) return fail("wady: " + error);
  zefr::WadySamples sound;
  if (!zefr::decode_wady(bytes, sound, error)) return fail("wady: " + args[0] + ": " + error);
  if (!zefr::write_file_atomic(args[1], wav_bytes(sound), error)) return fail("wady: " + error);
  return 0;
}

}  // namespace

int cmd_wady(Args args) {
  if (!args.empty() && args[0] == "encode") return encode(args.subspan(1));
  if (!args.empty() && args[0] == "decode") return decode(args.subspan(1));
  return fail("wady: usage: zfr wady encode IN.wav OUT | zfr wady decode IN OUT.wav");
}

}  // namespace zfr
