// Any bytes read as an archive header and directory give entries or a reason, never a fault;
// every layout is tried, and whatever is read writes back to a directory that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "archive/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto header = zefr::parse_archive_header(bytes);
  if (!header) return 0;
  for (zefr::EntryLayout layout :
       {zefr::EntryLayout::kPlain, zefr::EntryLayout::kScript, zefr::EntryLayout::kAppend}) {
    std::string error;
    auto entries = zefr::parse_directory(*header, bytes.subspan(16), layout, &error);
    if (!entries) {
      if (error.empty()) std::abort();
      continue;
    }
    if (entries->size() != header->entry_count) std::abort();
    std::vector<uint8_t> again = zefr::write_directory(*header, *entries, layout);
    auto reread = zefr::parse_directory(*header, std::span(again).subspan(16), layout, nullptr);
    if (!reread || reread->size() != entries->size()) std::abort();
    for (size_t k = 0; k < entries->size(); ++k)
      if ((*reread)[k].name != (*entries)[k].name || (*reread)[k].offset != (*entries)[k].offset)
        std::abort();
  }
  return 0;
}
