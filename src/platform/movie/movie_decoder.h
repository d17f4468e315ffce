// A movie decoded on a worker thread: pictures as BGRA with their times, and sound as 16-bit
// stereo at the mixer's rate. The worker decodes a little ahead and waits; the readers wait
// for what they need, so the same movie gives the same pictures and sound on every run.
// The decoding happens inside the FFmpeg module, which stays loaded while the decoder lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ffmpeg_module.h"
#include "platform/image.h"

namespace zefr {

class MovieDecoder {
 public:
  // A movie held in memory (Ogg Theora, MPEG and whatever else FFmpeg reads). Nothing, with a
  // one-line reason, when it is no movie, holds no picture stream, or the module is missing.
  static std::unique_ptr<MovieDecoder> open(std::vector<uint8_t> bytes, std::string& error);
  // The same through a given module.
  static std::unique_ptr<MovieDecoder> open(FfmpegModule& module, std::vector<uint8_t> bytes,
                                            std::string& error);

  int width() const { return reader_->width(); }
  int height() const { return reader_->height(); }
  bool has_audio() const { return reader_->has_audio(); }

  // The picture due `ms` after the start goes to `out` when it is another one than last time
  // (`changed`). False once the last picture has had its time.
  bool picture_at(int64_t ms, Image& out, bool& changed) {
    return reader_->picture_at(ms, out, changed);
  }
  // Up to `frames` stereo frames; fewer only at the end of the sound.
  int read_audio(int16_t* out, int frames) { return reader_->read_audio(out, frames); }
  // Nothing of the sound has been read yet (the only place a stream may be rewound to).
  bool audio_at_start() const { return reader_->audio_at_start(); }

 private:
  MovieDecoder(FfmpegLease lease, MovieReader* reader)
      : lease_(std::move(lease)), reader_(reader) {}

  FfmpegLease lease_;  // released after the reader, whose code is in the module
  std::unique_ptr<MovieReader> reader_;
};

}  // namespace zefr
