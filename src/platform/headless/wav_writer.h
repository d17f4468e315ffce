// Streams 16-bit PCM to a WAV file: a header with placeholder sizes first, the samples as they
// come, and the sizes filled in by finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zefr::headless {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates `path`; false with `error` set when it cannot be written.
  bool open(const std::string& path, int rate, int channels, std::string& error);
  bool is_open() const { return file_ != nullptr; }
  // Appends `frames` frames of interleaved samples.
  void append(const int16_t* samples, int64_t frames);
  // Fixes the header sizes and closes the file; false when a write failed.
  bool finish();

  int64_t frames_written() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int rate_ = 44100;
  int channels_ = 2;
  int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace zefr::headless
