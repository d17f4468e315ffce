/*
 * Decodes with the first table row whose recogniser accepts the bytes, trying WAV, then Ogg
 * Vorbis, then MP3.
 */
#include "platform/audio/sound_decoder.h"

#include "platform/audio/mp3_decoder.h"
#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_reader.h"

namespace zefr {

std::span<const SoundFormat> sound_formats() {
  static constexpr SoundFormat kFormats[] = {
      {"WAV", is_wav, read_wav},
      {"Ogg Vorbis", is_ogg, read_ogg},
      {"MP3", is_mp3, read_mp3},
  };
  return kFormats;
}

bool decode_sound(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error) {
  for (const SoundFormat& format : sound_formats()) {
    if (format.recognises(bytes)) {
      // A recognised format that fails is final: no later row is tried, and its error gains the
      // format name.
      if (format.decode(bytes, out, error)) return true;
      error = std::string(format.name) + ": " + error;
      return false;
    }
  }
  error = "unknown sound format";
  return false;
}

}  // namespace zefr
