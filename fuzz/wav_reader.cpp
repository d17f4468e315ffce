// Feeds arbitrary bytes to the sound decoders and the conversion to the mixer's layout.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/pcm.h"
#include "platform/audio/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zefr::DecodedSound sound;
  std::string error;
  if (zefr::decode_sound(std::span<const uint8_t>(data, size), sound, error)) {
    zefr::Pcm pcm;
    zefr::to_mixer_pcm(sound, 1.0, pcm, error);
  }
  return 0;
}
