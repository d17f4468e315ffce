/*
 * Tests how archive directories are read and written. A hand-built two-entry 'ZR' file fixes where
 * each header and entry field sits, and the fixture's writer must reproduce it byte for byte.
 * Further tests cover each entry layout's field set, the largest entry count, refusal of damaged
 * directories with a matching message, the limit on entry size set by the longest name, and
 * ASCII-only upper-casing. Every directory is parsed from the bytes after the 16-byte header, so
 * each call passes `subspan(16)` together with the parsed header.
 */
#include "archive/archive_format.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"

namespace zefr {
namespace {

using archive_test::archive_bytes;
using archive_test::Entry;

// An append archive of two entries with entry size 20, written out byte by byte.
std::vector<uint8_t> hand_made_append() {
  // Header: the two magic bytes, variant 'N', family digit '2', entry size 20 and entry count 2 as
  // 16-bit little-endian values at bytes 4 and 6, then zeros up to byte 16, where the directory
  // starts.
  std::vector<uint8_t> f = {'Z', 'R', 'N', '2', 20, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // One 20-byte entry: the name from byte 0, zero-padded, then the kind at byte 7 and the text
  // base, size and offset as 32-bit little-endian values at 8, 12 and 16. The numeric fields thus
  // fill the last 13 bytes, leaving 7 bytes for the name and its terminator.
  auto entry = [&](std::string_view name, int kind, uint32_t base, uint32_t size, uint32_t offset) {
    std::vector<uint8_t> e(20, 0);
    std::copy(name.begin(), name.end(), e.begin());
    e[7] = uint8_t(kind);
    for (int k = 0; k < 4; ++k) {
      e[8 + k] = uint8_t(base >> (8 * k));
      e[12 + k] = uint8_t(size >> (8 * k));
      e[16 + k] = uint8_t(offset >> (8 * k));
    }
    f.insert(f.end(), e.begin(), e.end());
  };
  // Data starts at the directory end, 16 + 2 * 20 = 56, so TITLE's 3 bytes take 56..58 and bg01's
  // 2 bytes start at 59; the five trailing bytes are both entries' data in order.
  entry("TITLE", 0, 7, 3, 56);
  entry("bg01", 1, 0, 2, 59);
  f.insert(f.end(), {1, 2, 3, 4, 5});
  return f;
}

TEST(ArchiveDirectory, FieldsSitAtTheEndOfEachEntry) {
  std::vector<uint8_t> file = hand_made_append();
  auto header = parse_archive_header(file);
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->is_zr());
  EXPECT_EQ(header->variant(), 'N');
  EXPECT_EQ(header->family_digit(), '2');
  EXPECT_EQ(header->directory_end(), 56u);
  std::string error;
  auto entries =
      parse_directory(*header, std::span(file).subspan(16), EntryLayout::kAppend, &error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].name, "TITLE");
  EXPECT_EQ((*entries)[0].kind, 0);
  EXPECT_EQ((*entries)[0].text_base, 7u);
  EXPECT_EQ((*entries)[0].size, 3u);
  EXPECT_EQ((*entries)[0].offset, 56u);
  // The hand-made name was written in lower case, so this checks that parsing upper-cases it.
  EXPECT_EQ((*entries)[1].name, "BG01") << "names are kept upper-cased";
  EXPECT_EQ((*entries)[1].kind, 1);
  EXPECT_EQ((*entries)[1].offset, 59u);
}

// With the entry size forced to 20, the writer must match the hand-made file exactly, except for
// the two name bytes of the second entry, since the writer is given "BG01" already upper-cased.
TEST(ArchiveDirectory, WriterMakesTheSameBytes) {
  std::vector<uint8_t> written = archive_bytes(
      'N', '2', EntryLayout::kAppend, {{"TITLE", {1, 2, 3}, 0, 7}, {"BG01", {4, 5}, 1, 0}}, 20);
  std::vector<uint8_t> expected = hand_made_append();
  expected[16 + 20] = 'B';  // the hand-made name was lower case
  expected[16 + 21] = 'G';
  EXPECT_EQ(written, expected);
}

// Each layout has its own count of numeric bytes: plain 8 with no text base or kind, script 12
// with a text base, append 13 with both. The smallest entry for the name "A" adds one byte for the
// name and one for its terminator, e.g. append 13 + 2 = 15.
TEST(ArchiveDirectory, LayoutsPlaceTheirFields) {
  struct Case {
    EntryLayout layout;
    size_t numeric;
    bool has_base;
  };
  for (Case c : {Case{EntryLayout::kPlain, 8, false}, Case{EntryLayout::kScript, 12, true},
                 Case{EntryLayout::kAppend, 13, true}}) {
    EXPECT_EQ(numeric_bytes(c.layout), c.numeric);
    std::vector<uint8_t> f = archive_bytes('E', '0', c.layout, {{"A", {9, 9}, 3, 44}});
    auto h = parse_archive_header(f);
    EXPECT_EQ(h->entry_size, c.numeric + 2);
    auto entries = parse_directory(*h, std::span(f).subspan(16), c.layout, nullptr);
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[0].text_base, c.has_base ? 44u : 0u);
    // The kind 3 written for the entry survives only in the append layout; the other layouts read
    // it back as 0.
    EXPECT_EQ((*entries)[0].kind, c.layout == EntryLayout::kAppend ? 3 : 0);
    EXPECT_EQ((*entries)[0].size, 2u);
  }
}

// 65535 entries is the largest count the 16-bit count field holds; the whole directory must still
// parse, down to the last name.
TEST(ArchiveDirectory, LargestCountIsReadWhole) {
  std::vector<Entry> many(kMaxArchiveEntries);
  for (size_t k = 0; k < many.size(); ++k) many[k].name = "E" + std::to_string(k);
  std::vector<uint8_t> f = archive_bytes('N', '1', EntryLayout::kPlain, many);
  auto h = parse_archive_header(f);
  ASSERT_EQ(h->entry_count, 65535);
  auto entries = parse_directory(*h, std::span(f).subspan(16), EntryLayout::kPlain, nullptr);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 65535u);
  EXPECT_EQ(entries->back().name, "E65534");
}

// The good file has one append entry named "AB": entry size 2 + 1 + 13 = 16, directory end 32, one
// data byte. Byte 4 is the entry size, byte 6 the count, and byte 18 is the name's terminator
// (entry start 16 + 2). So patching it to 'C' leaves the name unterminated, and size 13 leaves no
// room for a name.
TEST(ArchiveDirectory, DamagedDirectoriesAreRefused) {
  std::vector<uint8_t> good = archive_bytes('N', '2', EntryLayout::kAppend, {{"AB", {1}}});
  auto cut = [&](size_t size) {
    return std::vector<uint8_t>(good.begin(), good.begin() + long(size));
  };
  auto patched = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> f = good;
    f[at] = value;
    return f;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* message;
  };
  const Case cases[] = {
      {"directory cut", cut(20), "past the end"},
      {"count past the end", patched(6, 200), "past the end"},
      {"entry too small", patched(4, 13), "too small"},
      {"entry size zero", patched(4, 0), "too small"},
      {"name not terminated", patched(18, 'C'), "not terminated"},
  };
  for (const Case& c : cases) {
    auto h = parse_archive_header(c.file);
    ASSERT_TRUE(h) << c.what;
    std::string error;
    EXPECT_FALSE(parse_directory(*h, std::span(c.file).subspan(16), EntryLayout::kAppend, &error))
        << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // Fifteen bytes cannot hold the 16-byte header, so even the header parse fails.
  EXPECT_FALSE(parse_archive_header(cut(15)));
}

// The entry size is the name length + 1 terminator + the layout's numeric bytes: 100 + 1 + 12 =
// 113. A name of 0xFFFF - 13 characters in the append layout would need 0xFFFF + 1, which
// overflows the 16-bit field and gives no size; one character less fits exactly.
TEST(ArchiveDirectory, EntrySizeMustHoldTheLongestName) {
  std::vector<ArchiveEntry> entries(1);
  entries[0].name = std::string(100, 'A');
  EXPECT_EQ(entry_size_for(entries, EntryLayout::kScript), 113);
  entries[0].name = std::string(0xFFFF - 13, 'A');
  EXPECT_FALSE(entry_size_for(entries, EntryLayout::kAppend));
  entries[0].name.pop_back();
  EXPECT_EQ(entry_size_for(entries, EntryLayout::kAppend), 0xFFFF);
}

// Only ASCII lower-case letters change; bytes at or above 0x80 pass through untouched, as the
// second case shows.
TEST(ArchiveNames, UpperCasingLeavesOtherBytes) {
  EXPECT_EQ(upper_ascii("bg01_a.png"), "BG01_A.PNG");
  EXPECT_EQ(upper_ascii("\x82\xa0z"), "\x82\xa0Z");
}

}  // namespace
}  // namespace zefr
