// Writes a short Ogg Theora movie, with Vorbis sound when it has any, into memory. The movies
// of the demo and of the tests are made with it, so none has to be shipped. The encoding
// happens in the FFmpeg module (platform/ffmpeg_module.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

struct MovieSource {
  std::vector<Image> frames;  // all of one size, with even sides
  int fps = 25;
  std::vector<int16_t> audio;  // 16-bit stereo at 44100 Hz, interleaved; empty: no sound
};

bool encode_ogg_movie(const MovieSource& source, std::vector<uint8_t>& out, std::string& error);

}  // namespace zefr
