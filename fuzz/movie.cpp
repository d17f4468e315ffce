// Any bytes given to the movie decoder are refused with a reason or play to their end, never a
// fault or a hang: the pictures asked for by a clock that runs past any end come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/movie/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto movie = zefr::MovieDecoder::open(std::vector<uint8_t>(data, data + size), error);
  if (!movie) {
    if (error.empty()) std::abort();
    return 0;
  }
  zefr::Image picture;
  bool changed = false;
  for (int64_t ms = 0; ms < 600000 && movie->picture_at(ms, picture, changed); ms += 1000) {
  }
  std::vector<int16_t> sound(2 * 4096);
  while (movie->read_audio(sound.data(), 4096) > 0) {
  }
  return 0;
}
