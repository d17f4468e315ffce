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

// Reads at most `limit` bytes from the start of the regular file at `path`: a reader that needs
// only a file's head never takes in more, however large the file is.
bool read_file_head(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                    std::string& error);

// True when `path` is a regular file this process can open for reading.
bool file_readable(const std::string& path);

// Reads exactly `out.size()` bytes from `offset` of the regular file at `path`, and gives its
// size in `file_size`; false, with `error`, when it cannot be read or is too short. Lets a
// reader check a large file's header before reading its body straight into place.
bool read_file_part(const std::string& path, uint64_t offset, std::span<uint8_t> out,
                    uint64_t& file_size, std::string& error);

// Writes `bytes` to `path` through a temporary file in the same folder that is flushed and then
// renamed over `path`, so readers see either the old file or the whole new one. A symlink is
// followed to the file it names (the link stays a link); a device, FIFO or folder is refused.
bool write_file_atomic(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// Where a write to `path` lands: the path itself, or for a symlink (or a chain of them) the
// file it names, existing or not. False, with `error`, for a device, FIFO or folder.
bool resolve_output_path(const std::string& path, std::string& target, std::string& error);

// A toolkit output: "-", or a path that is this process's standard output (/dev/stdout), is
// written straight through; any other path as write_file_atomic writes it.
bool write_output(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
bool is_standard_output(const std::string& path);

// True when `a` and `b` both exist and are the same file (also through links).
bool same_file(const std::string& a, const std::string& b);

// A file written piece by piece, at any offsets, into a temporary file in the same folder as
// the file `path` lands on (as write_file_atomic resolves it); commit() flushes it and renames
// it over that file. Until then the file is untouched, and an uncommitted one leaves nothing
// behind. Large outputs need never be whole in memory.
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
  std::string requested_;  // as given, for messages
  std::string path_;       // where it lands
  std::string temp_;
  int fd_ = -1;
};

// A toolkit output written front to back, as write_output writes it: standard output straight
// through, any other path as an AtomicFile that commit() renames into place. A large output,
// such as an extracted entry, passes through in pieces and is never whole in memory.
class OutputStream {
 public:
  bool open(const std::string& path, std::string& error);
  bool append(std::span<const uint8_t> bytes, std::string& error);
  bool commit(std::string& error);

 private:
  std::string path_;
  bool standard_ = false;
  AtomicFile file_;
  uint64_t written_ = 0;
};

// True when `path` names an existing regular file.
bool file_exists(const std::string& path);

}  // namespace zefr
