/*
 * Writes 16-bit PCM WAV files as a stream. open() writes a header claiming no samples, append()
 * adds little-endian samples, and finish() rewrites the header with the real data size and closes
 * the file. Any failed write is remembered in failed_ and reported by finish().
 */
#include "platform/headless/wav_writer.h"

#include "platform/audio/wav_header.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zefr::headless {
namespace {

// RIFF sizes are 32-bit: samples beyond that are not kept.
constexpr int64_t kMaxDataBytes = 0xFFFFFFFFLL - 36;

}  // namespace

WavWriter::~WavWriter() {
  finish();
}

bool WavWriter::open(const std::string& path, int rate, int channels, std::string& error) {
  // A file that is already open is finished first, so its header is completed before the writer is
  // reused.
  finish();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  channels_ = channels;
  frames_ = 0;
  failed_ = false;
  rate_ = rate;
  std::vector<uint8_t> h = wav_header(rate, channels, 0);
  failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  return true;
}

void WavWriter::append(const int16_t* samples, int64_t frames) {
  if (!file_ || frames <= 0) return;
  int64_t frame_bytes = int64_t(channels_) * 2;
  // Frames past kMaxDataBytes are dropped; in stereo that allows (0xFFFFFFFF - 36) / 4 frames in
  // all.
  frames = std::min(frames, kMaxDataBytes / frame_bytes - frames_);
  if (frames <= 0) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t(frames * frame_bytes));
  for (int64_t i = 0; i < frames * channels_; ++i) {
    // Low byte first, so -2 (0xFFFE) is written as FE FF.
    bytes.push_back(uint8_t(uint16_t(samples[i])));
    bytes.push_back(uint8_t(uint16_t(samples[i]) >> 8));
  }
  failed_ |= std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
  frames_ += frames;
}

bool WavWriter::finish() {
  if (!file_) return !failed_;
  // Rewriting at offset 0 relies on wav_header giving the same length whatever the size.
  std::vector<uint8_t> h = wav_header(rate_, channels_, uint32_t(frames_ * channels_ * 2));
  failed_ |= std::fseek(file_, 0, SEEK_SET) != 0;
  failed_ |= std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  failed_ |= std::fclose(file_) != 0;
  file_ = nullptr;
  return !failed_;
}

}  // namespace zefr::headless
