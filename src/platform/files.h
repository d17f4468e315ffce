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
// renamed over `path`, so readers see either the old file or the whole new one.
bool write_file_atomic(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// A file written piece by piece, at any offsets, into a temporary file in the same folder as
// `path`; commit() flushes it and renames it over `path`. Until then `path` is untouched, and
// an uncommitted file leaves nothing behind. Large outputs need never be whole in memory.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The one place an output path is opened for writing.
  bool open(const std::string& path, std::string& error);
  bool write_at(uint64_t offset, std::span<const uint8_t> bytes, std::string& error);
  bool commit(std::string& error);

 private:
  void discard();
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// True when `path` names an existing regular file.
bool file_exists(const std::string& path);

}  // namespace zefr
