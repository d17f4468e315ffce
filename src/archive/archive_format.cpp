// Archive header and directory layout.
#include "archive/archive_format.h"

#include <algorithm>

namespace zefr {

namespace {

// Little-endian: the bytes 01 02 00 00 at `at` give 0x0201, which is 513. The caller must leave
// four bytes from `at` inside the span.
uint32_t get_u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

void set_u32(std::span<uint8_t> b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

void set_u16(std::span<uint8_t> b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

}  // namespace

// Four bytes each for size and offset, four more for the read-text base, one more for the kind: 8,
// 12 and 13.
size_t numeric_bytes(EntryLayout layout) {
  switch (layout) {
    case EntryLayout::kPlain:
      return 8;
    case EntryLayout::kScript:
      return 12;
    case EntryLayout::kAppend:
      return 13;
  }
  return 13;
}

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// Only the length is checked here; the magic bytes are copied as found and tested by the callers,
// and bytes 8 to 15 are ignored.
std::optional<ArchiveHeader> parse_archive_header(std::span<const uint8_t> bytes) {
  if (bytes.size() < kArchiveHeaderSize) return std::nullopt;
  ArchiveHeader h;
  std::copy_n(bytes.begin(), 4, h.magic);
  h.entry_size = uint16_t(bytes[4] | bytes[5] << 8);
  h.entry_count = uint16_t(bytes[6] | bytes[7] << 8);
  return h;
}

std::optional<std::vector<ArchiveEntry>> parse_directory(const ArchiveHeader& header,
                                                         std::span<const uint8_t> directory,
                                                         EntryLayout layout, std::string* error) {
  auto refuse = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const size_t e = header.entry_size;
  const size_t n = header.entry_count;
  // At least one byte for the name's terminating zero.
  if (n > 0 && e < numeric_bytes(layout) + 1)
    return refuse("entry size " + std::to_string(e) + " is too small for the entry fields");
  if (directory.size() < e * n)  // both factors are 16-bit: no overflow
    return refuse("directory of " + std::to_string(n) + " entries of " + std::to_string(e) +
                  " bytes runs past the end of the file");

  // The name field is whatever precedes the numeric fields, so E = 32 with the script layout
  // leaves 20 bytes for a name and its zero.
  const size_t name_field = e - numeric_bytes(layout);
  std::vector<ArchiveEntry> entries;
  entries.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    auto entry = directory.subspan(k * e, e);
    // The zero is sought only inside the name field, so a name running into the numbers is
    // refused, never read as digits.
    auto name_end = std::find(entry.begin(), entry.begin() + name_field, uint8_t(0));
    if (name_end == entry.begin() + name_field)
      return refuse("name of entry " + std::to_string(k) + " is not terminated");
    ArchiveEntry out;
    out.name = upper_ascii(std::string(entry.begin(), name_end));
    out.offset = get_u32(entry, e - 4);
    out.size = get_u32(entry, e - 8);
    if (layout != EntryLayout::kPlain) out.text_base = get_u32(entry, e - 12);
    if (layout == EntryLayout::kAppend) out.kind = int8_t(entry[e - 13]);
    entries.push_back(std::move(out));
  }
  return entries;
}

// For example a longest name of 8 characters with the script layout gives 8 + 1 + 12 = 21; an
// empty list gives just the zero plus the numeric bytes.
std::optional<uint16_t> entry_size_for(std::span<const ArchiveEntry> entries, EntryLayout layout) {
  size_t longest = 0;
  for (const ArchiveEntry& entry : entries) longest = std::max(longest, entry.name.size());
  size_t size = longest + 1 + numeric_bytes(layout);
  if (size > 0xFFFF) return std::nullopt;
  return uint16_t(size);
}

// The buffer starts zeroed, so each name's terminator and padding need no writing. Each name plus
// its zero must fit in E minus the numeric bytes, as entry_size_for ensures.
std::vector<uint8_t> write_directory(const ArchiveHeader& header,
                                     std::span<const ArchiveEntry> entries, EntryLayout layout) {
  std::vector<uint8_t> out(kArchiveHeaderSize + size_t(header.entry_size) * entries.size(), 0);
  std::copy_n(header.magic, 4, out.begin());
  set_u16(out, 4, header.entry_size);
  // The count written comes from `entries`, not from header.entry_count.
  set_u16(out, 6, uint16_t(entries.size()));
  const size_t e = header.entry_size;
  for (size_t k = 0; k < entries.size(); ++k) {
    std::span<uint8_t> entry(out.data() + kArchiveHeaderSize + k * e, e);
    const ArchiveEntry& in = entries[k];
    std::copy(in.name.begin(), in.name.end(), entry.begin());
    set_u32(entry, e - 4, in.offset);
    set_u32(entry, e - 8, in.size);
    if (layout != EntryLayout::kPlain) set_u32(entry, e - 12, in.text_base);
    if (layout == EntryLayout::kAppend) entry[e - 13] = uint8_t(in.kind);
  }
  return out;
}

}  // namespace zefr
