// File access for the archive module: ranged reads of entries, and the movie files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zefr::archive_io {

bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);
std::string join(const std::string& dir, const std::string& name);

// The size of a regular file, or nothing.
std::optional<uint64_t> file_length(const std::string& path);

// Reads `size` bytes at `offset`; fails (with a reason) when the file is shorter.
bool read_range(const std::string& path, uint64_t offset, size_t size, std::vector<uint8_t>& out,
                std::string& error);

// Reads the header and directory of an archive file. False when the file cannot be opened.
bool read_head(const std::string& path, std::vector<uint8_t>& header,
               std::vector<uint8_t>& directory, std::string& error);

// Copies `size` bytes at `offset` of `from` into a new file `to`, in chunks of at most 16 MiB.
bool copy_range(const std::string& from, uint64_t offset, uint64_t size, const std::string& to,
                std::string& error);

// A fresh folder only this process writes to, inside the system's temporary folder.
std::string make_private_temp_dir();

bool remove_file(const std::string& path);
void remove_folder(const std::string& path);

}  // namespace zefr::archive_io
