// The parameter file decoder and the toolkit's text form over arbitrary bytes: decoding never
// fails, a dump always builds back into the same bytes, and any text either builds or is
// refused with a line number.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "state/game_params.h"
#include "zfr/config_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  zefr::GameParams params = zefr::decode_game_params(bytes);
  if (!params.rect[71].valid || !params.rect[72].valid) std::abort();

  std::vector<uint8_t> rebuilt;
  zfr::ConfigError error;
  if (!zfr::build_config(zfr::dump_config(bytes), rebuilt, error)) std::abort();
  if (!std::equal(rebuilt.begin(), rebuilt.end(), bytes.begin(), bytes.end())) std::abort();

  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (zfr::build_config(text, rebuilt, error))
    zefr::decode_game_params(rebuilt);
  else if (error.line < 1 || error.message.empty())
    std::abort();
  return 0;
}
