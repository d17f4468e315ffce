/*
 * Recognises MP3 by its first header and decodes through the FFmpeg module, held by a lease that
 * lives for the call; decoding runs only when the lease holds the module.
 */
#include "platform/audio/mp3_decoder.h"

#include <cstring>

#include "platform/ffmpeg_module.h"

namespace zefr {

bool is_mp3(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
  // Frame sync is the top 11 bits set; layer bits 01 in the second byte mean layer III.
  return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 &&
         (bytes[1] & 0x06) == 0x02;
}

bool read_mp3(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error) {
  FfmpegLease ffmpeg = ffmpeg_module().acquire(error);
  return ffmpeg && ffmpeg->read_mp3(bytes, out, error);
}

}  // namespace zefr
