// Whole-file reading and atomic writing, with clear error strings. Code outside the platform
// folder uses these instead of operating-system calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zefr {

// Largest file read whole; anything bigger is refused rather than exhausting memory.
constexpr uint64_t kMaxReadFileSize = uint64_t(1) << 31;

// Reads the whole file at `path` into `out`. On failure `out` is left empty and `error` reads
// like "PATH: No such file or directory".
bool read_file(const std::string& path, std::vector<uint8_t>& out, std::string& error);

// Reads exactly `out.size()` bytes from `offset` of the regular file at `path`, and gives its
// size in `file_size`; false, with `error`, when it cannot be read or is too short. Lets a
// reader check a large file's header before reading its body straight into place.
bool read_file_part(const std::string& path, uint64_t offset, std::span<uint8_t> out,
                    uint64_t& file_size, std::string& error);

// Writes `bytes` to `path` through a temporary file in the same folder that is flushed and then
// renamed over `path`, so readers see either the old file or the whole new one. A symbolic
// link is written through (the link stays); a folder, device or FIFO is never replaced.
bool write_file_atomic(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// True when `path` names an existing regular file.
bool file_exists(const std::string& path);

}  // namespace zefr
