/*
 * Gives the archive code plain file access: existence tests, bounded reads at an offset, the
 * header and directory read, copying an entry out to its own file, and the private temporary
 * folder for movies. Every filesystem call uses the error_code forms, so failures come back as
 * false, nothing or empty strings rather than exceptions. read_range underlies read_head and
 * copy_range, and it opens the file afresh on each call.
 */
#include "archive/archive_io.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "archive/archive_format.h"

namespace zefr::archive_io {

namespace fs = std::filesystem;

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool folder_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// An empty directory yields the bare name rather than a path starting at the root.
std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return (fs::path(dir) / name).string();
}

bool read_range(const std::string& path, uint64_t offset, size_t size, std::vector<uint8_t>& out,
                std::string& error) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  in.seekg(0, std::ios::end);
  uint64_t length = uint64_t(in.tellg());
  // Written as size > length - offset after testing the offset, so a huge offset plus size cannot
  // wrap around.
  if (offset > length || size > length - offset) {
    error = path + ": entry at " + std::to_string(offset) + " of " + std::to_string(size) +
            " bytes lies past the end of the file";
    return false;
  }
  out.resize(size);
  in.seekg(std::streamoff(offset));
  in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size));
  if (!in) {
    out.clear();
    error = path + ": read failed";
    return false;
  }
  return true;
}

std::optional<uint64_t> file_length(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  uint64_t length = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return length;
}

// Returns false only when the path is not a regular file; a short or unreadable header still
// returns true with empty buffers, and callers then find no header to parse.
bool read_head(const std::string& path, std::vector<uint8_t>& header,
               std::vector<uint8_t>& directory, std::string& error) {
  header.clear();
  directory.clear();
  auto length = file_length(path);
  if (!length) return false;
  // At most 16 bytes, fewer when the file itself is shorter.
  if (!read_range(path, 0, size_t(std::min<uint64_t>(*length, kArchiveHeaderSize)), header, error))
    return true;
  auto h = parse_archive_header(header);
  if (!h) return true;
  // A directory longer than the file is not read at all: the directory reader reports it,
  // and a damaged count never makes us read a whole large file.
  uint64_t want = h->directory_end() - kArchiveHeaderSize;
  // Both sides are counted after the header, so a count that claims more bytes than the file holds
  // leaves `directory` empty.
  if (want <= *length - kArchiveHeaderSize)
    read_range(path, kArchiveHeaderSize, size_t(want), directory, error);
  return true;
}

// The target is truncated first and deleted on any failure, so a failed copy leaves no partial
// file. Each chunk is a separate ranged read: 40 MiB takes reads of 16, 16 and 8 MiB.
bool copy_range(const std::string& from, uint64_t offset, uint64_t size, const std::string& to,
                std::string& error) {
  constexpr uint64_t kChunk = uint64_t(16) << 20;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = to + ": cannot create";
    return false;
  }
  std::vector<uint8_t> chunk;
  bool ok = true;
  for (uint64_t done = 0; ok && done < size; done += chunk.size()) {
    ok = read_range(from, offset + done, size_t(std::min(kChunk, size - done)), chunk, error);
    if (ok) out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
  }
  out.close();
  if (ok && !out) {
    error = to + ": write failed";
    ok = false;
  }
  if (!ok) remove_file(to);
  return ok;
}

// Tries up to 16 random names below 10^12. create_directory reports false for a folder that
// already exists, so an existing folder is never reused, and the new one is limited to its owner.
// An empty string means no folder was made.
std::string make_private_temp_dir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return {};
  std::random_device seed;
  std::mt19937_64 random(uint64_t(seed()) << 32 | seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path dir = base / ("zefr-movies-" + std::to_string(random() % 1000000000000ULL));
    if (fs::create_directory(dir, ec) && !ec) {
      fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
      return dir.string();
    }
  }
  return {};
}

bool remove_file(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

// std::filesystem::remove deletes a folder only when it is empty.
void remove_folder(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace zefr::archive_io
