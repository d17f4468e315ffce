// MPEG audio (MP3) files, decoded whole from memory by the FFmpeg module.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/pcm.h"

namespace zefr {

// An ID3v2 tag or an MPEG audio frame header (layer III) at the start.
bool is_mp3(std::span<const uint8_t> bytes);

// Mono stays mono, anything wider becomes stereo. False with a one-line `error` for damaged
// data or a sound too long to hold in memory.
bool read_mp3(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);

}  // namespace zefr
