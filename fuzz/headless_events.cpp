// Any text given as a headless events file parses to events or to an error naming its line,
// never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto events = zefr::headless::parse_events(text, "fuzz.txt", error);
  if (!events && error.rfind("fuzz.txt:", 0) != 0) std::abort();
  if (events) {
    int last = 0;
    for (const auto& e : *events) {
      if (e.frame < last) std::abort();
      last = e.frame;
    }
  }
  return 0;
}
