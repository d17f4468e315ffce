// Ogg Vorbis files, decoded whole from memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"

namespace zefr {

bool is_ogg(std::span<const uint8_t> bytes);

// False with a one-line `error` for a damaged file, more than two channels, or a sound too
// long to hold in memory.
bool read_ogg(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);

}  // namespace zefr

namespace zefr {

// Encodes interleaved 16-bit samples as Ogg Vorbis at the given quality (-0.1..1.0); used to
// make test and benchmark sounds. False with `error` when the encoder refuses the format.
bool encode_ogg(const DecodedSound& sound, float quality, std::vector<uint8_t>& out,
                std::string& error);

}  // namespace zefr
