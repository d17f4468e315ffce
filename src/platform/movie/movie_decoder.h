// A movie decoded on a worker thread: pictures as BGRA with their times, and sound as 16-bit
// stereo at the mixer's rate. The worker decodes a little ahead and waits; the readers wait
// for what they need, so the same movie gives the same pictures and sound on every run.
// Pictures wait in the movie's own format (a third of BGRA's size for the usual 4:2:0) and are
// turned into BGRA only when one is shown.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"

struct AVFrame;

namespace zefr {

class MovieDecoder {
 public:
  // A movie held in memory (Ogg Theora, MPEG and whatever else FFmpeg reads). Nothing, with a
  // one-line reason, when it is no movie or holds no picture stream.
  static std::unique_ptr<MovieDecoder> open(std::vector<uint8_t> bytes, std::string& error);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int width() const;
  int height() const;
  bool has_audio() const;

  // The picture due `ms` after the start goes to `out` when it is another one than last time
  // (`changed`). False once the last picture has had its time.
  bool picture_at(int64_t ms, Image& out, bool& changed);
  // Up to `frames` stereo frames; fewer only at the end of the sound.
  int read_audio(int16_t* out, int frames);
  // Nothing of the sound has been read yet (the only place a stream may be rewound to).
  bool audio_at_start() const;

  struct Session;

 private:
  struct FreeFrame {
    void operator()(AVFrame* frame) const;
  };
  struct Picture {
    int64_t ms = 0;
    std::unique_ptr<AVFrame, FreeFrame> frame;  // as decoded
  };
  MovieDecoder() = default;
  void run();
  bool ahead_enough() const;  // under the lock
  void push_picture(Picture p);
  void push_audio(const int16_t* samples, int frames);

  std::unique_ptr<Session> session_;
  std::thread worker_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Picture> pictures_;
  std::deque<int16_t> audio_;
  bool ended_ = false;
  bool audio_read_ = false;  // the worker decoded everything (or gave up on damage)
  bool stop_ = false;
  int64_t frame_ms_ = 40;    // how long a picture stays, from the stream's rate
  int64_t last_end_ms_ = 0;  // when the last picture decoded so far stops showing
};

}  // namespace zefr
