// zfr wady: the WADY music form to and from plain WAV.
//   zfr wady encode IN.wav OUT [--loop START END]   loop points in frames; END 0 = the end
//   zfr wady decode IN OUT.wav                      the whole stream once, without looping
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav_header.h"
#include "platform/audio/wav_reader.h"
#include "platform/files.h"
#include "sound/wady.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"

namespace zfr {
namespace {

// Builds a WAV file. The header comes from wav_header with a byte count of two per sample, then
// each 16-bit sample is written low byte first. For example, sample -2 (0xFFFE) gives the bytes FE
// FF.
std::vector<uint8_t> wav_bytes(const zefr::WadySamples& sound) {
  std::vector<uint8_t> out =
      zefr::wav_header(sound.rate, sound.channels, uint32_t(sound.samples.size() * 2));
  for (int16_t s : sound.samples) {
    out.push_back(uint8_t(uint16_t(s)));
    out.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return out;
}

// Accepts only a whole decimal number that fits in uint32_t. Since from_chars must consume every
// character, "", "12a", "+5" and "-5" all fail.
bool parse_frame(const std::string& text, uint32_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The arguments arrive after "encode" as IN OUT, or as IN OUT --loop START END in exactly that
// order. Without --loop, the loop fields keep the defaults of WadyEncodeOptions.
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
  // The output is compared with the input before anything is read, so an overwrite of IN is
  // refused first.
  if (!output_is_not_an_input(args[1], {args[0]}, error)) return fail("wady: " + error);
  if (!zefr::read_file(args[0], bytes, error)) return fail("wady: " + error);
  zefr::DecodedSound sound;
  if (!zefr::read_wav(bytes, sound, error)) return fail("wady: " + args[0] + ": " + error);
  std::vector<uint8_t> encoded;
  if (!zefr::encode_wady(sound.samples, sound.channels, sound.rate, options, encoded, error))
    return fail("wady: " + args[0] + ": " + error);
  if (!zefr::write_output(args[1], encoded, error)) return fail("wady: " + error);
  return 0;
}

// The input is decoded once into samples and written as WAV. Any loop points in the input are not
// carried over.
int decode(Args args) {
  if (args.size() != 2) return fail("wady: usage: zfr wady decode IN OUT.wav");
  std::vector<uint8_t> bytes;
  std::string error;
  if (!output_is_not_an_input(args[1], {args[0]}, error)) return fail("wady: " + error);
  if (!zefr::read_file(args[0], bytes, error)) return fail("wady: " + error);
  zefr::WadySamples sound;
  if (!zefr::decode_wady(bytes, sound, error)) return fail("wady: " + args[0] + ": " + error);
  if (!zefr::write_output(args[1], wav_bytes(sound), error)) return fail("wady: " + error);
  return 0;
}

}  // namespace

int cmd_wady(Args args) {
  // The subcommand word is dropped, so encode and decode see their own arguments starting at index
  // 0.
  if (!args.empty() && args[0] == "encode") return encode(args.subspan(1));
  if (!args.empty() && args[0] == "decode") return decode(args.subspan(1));
  return fail("wady: usage: zfr wady encode IN.wav OUT | zfr wady decode IN OUT.wav");
}

}  // namespace zfr
