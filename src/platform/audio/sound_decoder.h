// Turns a sound file's bytes into PCM. Formats are recognised by their content, not by the
// file name, and tried in the order of a table; a new format is one more row.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/pcm.h"

namespace zefr {

struct SoundFormat {
  const char* name;
  bool (*recognises)(std::span<const uint8_t> bytes);
  bool (*decode)(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);
};

std::span<const SoundFormat> sound_formats();

// Decodes with the first format that recognises the bytes; false with `error` otherwise.
bool decode_sound(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);

}  // namespace zefr
