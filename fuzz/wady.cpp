// Feeds arbitrary bytes to the WADY header reader and decoder, and to the streaming reader,
// which follows the loop points for a bounded stretch of output.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/wady.h"
#include "sound/wady_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  zefr::WadySamples out;
  std::string error;
  zefr::decode_wady(bytes, out, error);

  auto reader = zefr::open_wady({bytes.begin(), bytes.end()}, size % 2 == 0, error);
  if (!reader) return 0;
  std::vector<int16_t> frames(2 * 4096);
  for (int chunk = 0; chunk < 64; ++chunk)
    if (reader->read(frames.data(), 4096) == 0) break;
  return 0;
}
