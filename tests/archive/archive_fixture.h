// Helpers for the archive tests: a temporary game folder and archive files written into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"

namespace zefr::archive_test {

struct Entry {
  std::string name;
  std::vector<uint8_t> data;
  int8_t kind = 0;
  uint32_t text_base = 0;
};

inline std::vector<uint8_t> text_bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// An archive file's bytes: header 'Z' 'R' variant digit, entries of size `entry_size` (0: the
// smallest that fits), data after the directory in entry order.
inline std::vector<uint8_t> archive_bytes(char variant, char digit, EntryLayout layout,
                                          const std::vector<Entry>& in, uint16_t entry_size = 0) {
  std::vector<ArchiveEntry> entries;
  for (const Entry& e : in)
    entries.push_back({e.name, 0, uint32_t(e.data.size()), e.text_base, e.kind});
  ArchiveHeader header;
  header.magic[2] = uint8_t(variant);
  header.magic[3] = uint8_t(digit);
  header.entry_size = entry_size ? entry_size : *entry_size_for(entries, layout);
  header.entry_count = uint16_t(entries.size());
  uint32_t offset = uint32_t(header.directory_end());
  for (ArchiveEntry& e : entries) {
    e.offset = offset;
    offset += e.size;
  }
  std::vector<uint8_t> out = write_directory(header, entries, layout);
  for (const Entry& e : in) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder under the temporary folder, removed after the test.
class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("zefr-archive-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string game() const { return dir_.string(); }
  std::filesystem::path at(const std::string& name) const { return dir_ / name; }
  void put(const std::string& file, char variant, char digit, EntryLayout layout,
           const std::vector<Entry>& entries) {
    write_bytes(at(file), archive_bytes(variant, digit, layout, entries));
  }

  std::filesystem::path dir_;
};

}  // namespace zefr::archive_test
