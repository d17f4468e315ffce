// The module's entry points, gathered into its table (table.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ffmpeg_module.h"

namespace zefr::ffmpeg {

// A movie held in memory (Ogg Theora, MPEG and whatever else FFmpeg reads), taken from
// `bytes`. Nothing, with a one-line reason, when it is no movie or holds no picture stream.
MovieReader* open_movie(std::vector<uint8_t>& bytes, std::string& error);

// An MP3 decoded whole: mono stays mono, anything wider becomes stereo.
bool read_mp3(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);

// A short Ogg Theora movie, with Vorbis sound when the source has any.
bool encode_ogg_movie(const MovieSource& source, std::vector<uint8_t>& out, std::string& error);

}  // namespace zefr::ffmpeg
