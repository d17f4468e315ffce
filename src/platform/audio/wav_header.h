// The 44-byte header of a 16-bit PCM WAV file, the one layout every WAV we write uses.
#pragma once

#include <cstdint>
#include <vector>

namespace zefr {

// Header for `data_bytes` bytes of interleaved 16-bit samples.
std::vector<uint8_t> wav_header(int rate, int channels, uint32_t data_bytes);

}  // namespace zefr
