// Picture inputs of `zfr pack` (picture family and append kind 1): the bytes stored for a
// file in the archive picture format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zfr {

// A ".zgp" file (already in the archive picture format) is stored as it is; a ".png" file is
// encoded into that format.
std::optional<std::vector<uint8_t>> picture_entry_bytes(const std::string& path,
                                                        std::vector<uint8_t> file,
                                                        std::string& error);

}  // namespace zfr
