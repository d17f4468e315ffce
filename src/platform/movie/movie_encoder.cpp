/*
 * Encodes inside the FFmpeg module under a lease held only for this call; false when acquiring it
 * fails.
 */
#include "platform/movie/movie_encoder.h"

#include "platform/ffmpeg_module.h"

namespace zefr {

bool encode_ogg_movie(const MovieSource& source, std::vector<uint8_t>& out, std::string& error) {
  FfmpegLease ffmpeg = ffmpeg_module().acquire(error);
  return ffmpeg && ffmpeg->encode_ogg_movie(source, out, error);
}

}  // namespace zefr
