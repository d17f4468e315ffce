// RIFF WAVE files holding plain PCM: 8-bit unsigned or 16-bit signed, mono or stereo.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/pcm.h"

namespace zefr {

bool is_wav(std::span<const uint8_t> bytes);

// Decodes the whole file; false with a one-line `error` for anything damaged or unsupported.
bool read_wav(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);

}  // namespace zefr
