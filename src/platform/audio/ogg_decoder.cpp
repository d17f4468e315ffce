/*
 * Decodes Ogg Vorbis from memory with libvorbisfile, whose callbacks move a MemoryFile cursor over
 * the bytes. read_ogg opens the stream, accepts mono or stereo within the sound rate limits, then
 * pulls signed 16-bit little-endian PCM with ov_read until the end, rebuilding samples from byte
 * pairs. Every path after a successful open ends in ov_clear, and `out` may be partly filled when
 * it returns false.
 */
#include "platform/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zefr {
namespace {

// A read position over the file's bytes, for libvorbisfile's callbacks.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// Copies whole items only: with 10 bytes left and size 4, two items (8 bytes) are copied and the
// last 2 stay unread.
size_t read_cb(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f->bytes.size() - f->pos) / size);
  if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, n * size);
  f->pos += n * size;
  return n;
}

// SEEK_SET keeps base 0; a target before the start or past the end returns -1 and leaves pos
// unchanged.
int seek_cb(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = int64_t(f->pos);
  if (whence == SEEK_END) base = int64_t(f->bytes.size());
  const int64_t to = base + offset;
  if (to < 0 || to > int64_t(f->bytes.size())) return -1;
  f->pos = size_t(to);
  return 0;
}

long tell_cb(void* source) {
  return long(static_cast<MemoryFile*>(source)->pos);
}

}  // namespace

bool is_ogg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool read_ogg(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error) {
  MemoryFile file{bytes, 0};
  // No close callback: the bytes belong to the caller.
  const ov_callbacks callbacks{read_cb, seek_cb, nullptr, tell_cb};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
    error = "not a readable Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && (info->channels == 1 || info->channels == 2) && info->rate >= kMinSoundRate &&
            info->rate <= kMaxSoundRate;
  if (!ok) error = "unsupported Ogg Vorbis format";
  if (ok) {
    out.channels = info->channels;
    out.rate = int(info->rate);
    out.samples.clear();
    const int64_t max_samples = kMaxPcmFrames * 4 * out.channels;  // any rate up to 4x ours
    char buffer[8192];
    int section = 0;
    for (;;) {
      // Asks for little-endian, 16-bit, signed samples, which the byte-pair assembly below relies
      // on.
      const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
      if (n == 0) break;
      // OV_HOLE reports an interruption in the data; reading goes on after it.
      if (n == OV_HOLE) continue;
      if (n < 0) {
        ok = false;
        error = "damaged Ogg Vorbis data";
        break;
      }
      // Each chained section must keep the first section's channel count.
      const vorbis_info* now = ov_info(&vf, section);
      if (!now || now->channels != out.channels) {
        ok = false;
        error = "Ogg Vorbis stream changes its channel count";
        break;
      }
      // n bytes hold n / 2 samples; the cap is checked before anything is appended.
      if (int64_t(out.samples.size()) + n / 2 > max_samples) {
        ok = false;
        error = "Ogg Vorbis sound too long";
        break;
      }
      for (long i = 0; i + 1 < n; i += 2)
        out.samples.push_back(int16_t(uint16_t(uint8_t(buffer[i]) | uint8_t(buffer[i + 1]) << 8)));
    }
    if (ok && out.samples.empty()) {
      ok = false;
      error = "Ogg Vorbis stream without sound";
    }
  }
  ov_clear(&vf);
  return ok;
}

}  // namespace zefr
