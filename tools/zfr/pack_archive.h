// Building an archive file for `zfr pack`: each input becomes one entry, data follows the
// directory in input order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zfr/pack_family.h"

namespace zfr {

struct PackInput {
  std::string path;  // for messages and the entry name
  std::vector<uint8_t> bytes;
};

struct PackItem {
  std::string name;  // entry name
  int8_t kind = 0;   // append kind
  uint32_t text_base = 0;
  std::vector<uint8_t> bytes;  // as stored (scrambled for script archives)
};

// Turns inputs into entries for `family`: script inputs are checked as compiled files, given
// their read-text base (the line counts of the scripts before them) and scrambled with `key`;
// append inputs take their kind from the extension; picture inputs go through the picture
// seam. Nothing, with a message naming the input, when one is refused.
std::optional<std::vector<PackItem>> prepare_pack_items(const PackFamily& family,
                                                        std::vector<PackInput> inputs,
                                                        const std::string& key, std::string& error);

// The whole archive file. Refuses more than 65535 entries, names too long for a 16-bit entry
// size, two entries of one name (and kind), and data past 32-bit offsets or sizes.
std::optional<std::vector<uint8_t>> lay_out_archive(const PackFamily& family,
                                                    std::span<const PackItem> items,
                                                    std::string& error);

}  // namespace zfr
