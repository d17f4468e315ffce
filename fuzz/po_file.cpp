// Any bytes read as a PO catalogue give entries or a reason, never a fault; every entry read
// writes back to text that reads as the same entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zfr/po_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto entries =
      zfr::read_po(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!entries) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const zfr::PoEntry& e : *entries) {
    if (e.id.places.size() != e.id.text.size()) std::abort();
    if (e.extracted.end() !=
        std::find_if(e.extracted.begin(), e.extracted.end(),
                     [](const std::string& c) { return c.find('\n') != std::string::npos; }))
      std::abort();
    const auto again = zfr::read_po(zfr::format_po_entry(e), error);
    if (!again || again->size() != 1 || (*again)[0].id.text != e.id.text ||
        (*again)[0].translation.text != e.translation.text ||
        (*again)[0].context.has_value() != e.context.has_value())
      std::abort();
  }
  return 0;
}
