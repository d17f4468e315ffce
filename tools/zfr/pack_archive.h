// Building an archive file for `zfr pack`: each input becomes one entry, data follows the
// directory in input order. The directory is planned from the input names first, so the data
// can be written as each input is read: memory stays near the largest entry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "zfr/pack_family.h"

namespace zfr {

struct PackItem {
  std::string name;  // entry name
  int8_t kind = 0;   // append kind
  uint32_t text_base = 0;
  std::vector<uint8_t> bytes;  // as stored (scrambled for script archives)
};

// The header and the directory of an archive, its entries named before any data is placed.
struct ArchivePlan {
  zefr::ArchiveHeader header;
  std::vector<zefr::ArchiveEntry> entries;
  uint64_t end = 0;  // where the next entry's data goes
};

// Plans the directory for `items` (their names and kinds). Refuses more than 65535 entries,
// names too long for a 16-bit entry size, and two entries of one name (and kind).
std::optional<ArchivePlan> plan_archive(const PackFamily& family, std::span<const PackItem> items,
                                        std::string& error);

// Gives entry `k` the next `size` bytes of data; refuses data past 32-bit offsets or sizes.
bool place_entry(ArchivePlan& plan, size_t k, uint64_t size, std::string& error);

// The whole archive in memory, for small archives and tests.
std::optional<std::vector<uint8_t>> lay_out_archive(const PackFamily& family,
                                                    std::span<const PackItem> items,
                                                    std::string& error);

// Packs `files` into the archive at `out_path`, reading, converting and writing one entry at a
// time: script inputs are checked as compiled files, given their read-text base (the line
// counts of the scripts before them) and scrambled with `key`; append inputs take their kind
// from the extension; picture inputs go through the picture seam. `progress(done, total)` is
// told after each file. Nothing is written, with a message naming the input, when one is
// refused.
bool write_pack(const PackFamily& family, std::span<const std::string> files,
                const std::string& key, const std::string& out_path,
                const std::function<void(size_t, size_t)>& progress, std::string& error);

}  // namespace zfr
