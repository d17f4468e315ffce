// Feeds arbitrary bytes to the WADY header reader and decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "sound/wady.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zefr::WadySamples out;
  std::string error;
  zefr::decode_wady(std::span<const uint8_t>(data, size), out, error);
  return 0;
}
