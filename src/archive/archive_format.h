// The archive file layout, read and written as pure functions over bytes.
//
//   offset 0  'Z' 'R'
//          2  variant letter ('E' for scrambled script archives)
//          3  family digit ('0' script, '1' picture, '2' append)
//          4  u16 entry size E
//          6  u16 entry count N
//          8  8 unused bytes
//         16  N directory entries of E bytes each
//
// An entry starts with its zero-terminated name; the numbers sit at its end, counted back:
// kind at E-13 (append), read-text base at E-12 (script, append), size at E-8, offset at E-4.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

inline constexpr size_t kArchiveHeaderSize = 16;
inline constexpr size_t kMaxArchiveEntries = 0xFFFF;

// Which numeric fields a directory entry carries.
enum class EntryLayout : uint8_t {
  kPlain,   // size, offset
  kScript,  // read-text base, size, offset
  kAppend,  // kind, read-text base, size, offset
};

// Bytes the numeric fields take at the end of an entry.
size_t numeric_bytes(EntryLayout layout);

// Kinds of append entries.
enum class AppendKind : int8_t {
  kScript = 0,
  kPicture = 1,
  kOggMovie = 2,
  kMpgMovie = 7,
};

struct ArchiveHeader {
  uint8_t magic[4] = {'Z', 'R', 0, 0};  // 'Z', 'R', variant letter, family digit
  uint16_t entry_size = 0;
  uint16_t entry_count = 0;

  char variant() const { return char(magic[2]); }
  char family_digit() const { return char(magic[3]); }
  bool is_zr() const { return magic[0] == 'Z' && magic[1] == 'R'; }
  // Bytes of the header and the whole directory.
  size_t directory_end() const { return kArchiveHeaderSize + size_t(entry_size) * entry_count; }
};

struct ArchiveEntry {
  std::string name;  // upper-cased
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t text_base = 0;  // read-text base; 0 where the layout has none
  int8_t kind = 0;         // append kind; 0 where the layout has none
};

// The header from the first 16 bytes, or nothing when there are fewer.
std::optional<ArchiveHeader> parse_archive_header(std::span<const uint8_t> bytes);

// Reads N entries from `directory` (the bytes after the header). Refuses, with a reason, an
// entry size too small for the layout's fields, a directory shorter than N x E bytes, and a
// name that is not terminated inside its name field. Names come back upper-cased.
std::optional<std::vector<ArchiveEntry>> parse_directory(const ArchiveHeader& header,
                                                         std::span<const uint8_t> directory,
                                                         EntryLayout layout, std::string* error);

// The smallest entry size that holds every name (and its zero) and the layout's fields, or
// nothing when it does not fit in 16 bits.
std::optional<uint16_t> entry_size_for(std::span<const ArchiveEntry> entries, EntryLayout layout);

// Header and directory bytes for `entries` (offsets already set), with entry size E.
std::vector<uint8_t> write_directory(const ArchiveHeader& header,
                                     std::span<const ArchiveEntry> entries, EntryLayout layout);

// ASCII upper-casing, as names are compared; other bytes (Shift-JIS) stay as they are.
std::string upper_ascii(std::string_view text);

}  // namespace zefr
