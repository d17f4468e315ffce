#include "platform/headless/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zefr::headless {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// The 44-byte header of a PCM WAV file holding `data_bytes` bytes of samples.
std::vector<uint8_t> header(int rate, int channels, uint32_t data_bytes) {
  std::vector<uint8_t> h;
  put_tag(h, "RIFF");
  put32(h, 36 + data_bytes);
  put_tag(h, "WAVE");
  put_tag(h, "fmt ");
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, uint32_t(channels));
  put32(h, uint32_t(rate));
  put32(h, uint32_t(rate * channels * 2));
  put16(h, uint32_t(channels * 2));
  put16(h, 16);
  put_tag(h, "data");
  put32(h, data_bytes);
  return h;
}

// RIFF sizes are 32-bit: samples beyond that are not kept.
constexpr int64_t kMaxDataBytes = 0xFFFFFFFFLL - 36;

}  // namespace

WavWriter::~WavWriter() {
  finish();
}

bool WavWriter::open(const std::string& path, int rate, int channels, std::string& error) {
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
  std::vector<uint8_t> h = header(rate, channels, 0);
  failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  return true;
}

void WavWriter::append(const int16_t* samples, int64_t frames) {
  if (!file_ || frames <= 0) return;
  int64_t frame_bytes = int64_t(channels_) * 2;
  frames = std::min(frames, kMaxDataBytes / frame_bytes - frames_);
  if (frames <= 0) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t(frames * frame_bytes));
  for (int64_t i = 0; i < frames * channels_; ++i) put16(bytes, uint16_t(samples[i]));
  failed_ |= std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
  frames_ += frames;
}

bool WavWriter::finish() {
  if (!file_) return !failed_;
  std::vector<uint8_t> h = header(rate_, channels_, uint32_t(frames_ * channels_ * 2));
  failed_ |= std::fseek(file_, 0, SEEK_SET) != 0;
  failed_ |= std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  failed_ |= std::fclose(file_) != 0;
  file_ = nullptr;
  return !failed_;
}

}  // namespace zefr::headless
