/*
 * Opens an in-memory movie by leasing the FFmpeg module and asking it for a reader; the new
 * decoder keeps both.
 */
#include "platform/movie/movie_decoder.h"

namespace zefr {

std::unique_ptr<MovieDecoder> MovieDecoder::open(std::vector<uint8_t> bytes, std::string& error) {
  return open(ffmpeg_module(), std::move(bytes), error);
}

std::unique_ptr<MovieDecoder> MovieDecoder::open(FfmpegModule& module, std::vector<uint8_t> bytes,
                                                 std::string& error) {
  FfmpegLease ffmpeg = module.acquire(error);
  if (!ffmpeg) return nullptr;
  MovieReader* reader = ffmpeg->open_movie(bytes, error);
  // On failure the lease is released on return, and `error` keeps what open_movie wrote into it.
  if (!reader) return nullptr;
  return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(ffmpeg), reader));
}

}  // namespace zefr
