// The system save "save00.sav": its checksum, a file written here byte by byte from the layout
// and read back field by field, damaged and missing files, merged and replaced flags, and a
// round trip through the save folder.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/files.h"
#include "save_fixture.h"
#include "system/save/checksum.h"
#include "system/save/system_save.h"

namespace zefr::save_test {
namespace {

// The layout, as the file format fixes it.
constexpr size_t kFileSize = 78629;
// The regions' sizes follow from these offsets: read-text flags take 65536 bytes up to kSeen, seen
// flags 2048 bytes (16384 bits), spare flags 512 bytes, E flags 125 bytes (1000 bits) and G 400
// bytes (100 four-byte values).
constexpr size_t kReadText = 4, kSeen = 65540, kSpare = 67588, kE = 68100, kG = 68225;
// The checksum field is four bytes and covers only the 68625 bytes before it. The 10000 player
// bytes from kPlayerB to the end stand for B20000 through B29999.
constexpr size_t kSum = 68625, kPlayerB = 68629;

// Builds a valid file with one marker per region, most of them at a region's edge (the last seen
// bit, the last E byte), so a read that shifts any offset fails.
std::vector<uint8_t> hand_made_file() {
  std::vector<uint8_t> f(kFileSize);
  f[0] = 0xA1, f[3] = 0xA4;                   // reserved
  // 1000 / 8 is byte 125 and 1000 % 8 is bit 0, so flag 1000 is the low bit of file byte 129;
  // flags are packed low bit first.
  f[kReadText + 1000 / 8] = 1 << (1000 % 8);  // read-text flag 1000
  f[kSeen + 2047] = 0x80;                     // seen flag 16383
  f[kSpare + 7] = 0x01;                       // spare flag 56
  f[kE + 999 / 8] = 1 << (999 % 8);           // E999
  put_u32(f, kG + 4 * 58, 55);                // G58
  // uint32_t(-7) stores the two's-complement pattern, which the read must turn back into the
  // signed value -7.
  put_u32(f, kG + 4 * 99, uint32_t(-7));
  // The sum is taken before the player bytes are set, so those bytes lie outside it and do not
  // disturb it.
  put_u32(f, kSum, bitwise_checksum(std::span(f).first(kSum)));
  f[kPlayerB] = 11;       // B20000
  f[kFileSize - 1] = 99;  // B29999
  return f;
}

// An empty input must give 0, so no start value or final inversion is applied; the large patterned
// buffer below checks save_checksum against bitwise_checksum beyond the short vectors.
TEST(SaveChecksum, IsTheReflectedCrcStartedFromZeroAndNotInverted) {
  struct Case {
    std::string_view bytes;
    uint32_t crc;
  };
  const Case cases[] = {{"", 0}, {"\xFF", 0x2D02EF8D}, {"123456789", 0x2DFD2D88}};
  for (const Case& c : cases) {
    const auto bytes = std::as_bytes(std::span(c.bytes));
    const std::span<const uint8_t> u(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(save_checksum(u), c.crc) << c.bytes;
  }
  std::vector<uint8_t> big(100000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 131 + (i >> 7));
  EXPECT_EQ(save_checksum(big), bitwise_checksum(big));
}

using SystemSaveTest = SaveTest;

TEST_F(SystemSaveTest, AHandMadeFileIsReadFieldByField) {
  Engine& e = engine();
  set_bit(e.run.read_text, 5, true);  // memory is ORed with the file
  e.vars.b[19999] = 3;                // per-game bytes are not the file's
  ASSERT_EQ(apply_system_save(e, hand_made_file(), true), SystemSaveState::kRead);
  EXPECT_TRUE(test_bit(e.run.read_text, 1000));
  EXPECT_TRUE(test_bit(e.run.read_text, 5));
  EXPECT_FALSE(test_bit(e.run.read_text, 1001));
  EXPECT_TRUE(test_bit(e.save.seen, 16383));
  EXPECT_TRUE(test_bit(e.save.spare, 56));
  EXPECT_TRUE(test_bit(e.vars.e, 999));
  EXPECT_EQ(e.vars.g[58], 55);
  EXPECT_EQ(e.vars.g[99], -7);
  EXPECT_EQ(e.vars.g[0], 0);
  EXPECT_EQ(e.vars.b[20000], 11);
  EXPECT_EQ(e.vars.b[29999], 99);
  // B19999 lies below the file's player range, so the read leaves the value set before it.
  EXPECT_EQ(e.vars.b[19999], 3);
  EXPECT_EQ(e.save.reserved[0], 0xA1);
  EXPECT_EQ(e.save.reserved[3], 0xA4);
}

TEST_F(SystemSaveTest, ADamagedFileClearsFlagsSettingsAndPlayerBytes) {
  std::vector<uint8_t> wrong_sum = hand_made_file();
  wrong_sum[kReadText] ^= 1;
  std::vector<uint8_t> too_short = hand_made_file();
  too_short.pop_back();
  std::vector<uint8_t> too_long = hand_made_file();
  too_long.push_back(0);
  // All three kinds of damage (a flipped flag bit under a stale sum, one byte short, one byte
  // long) must be handled alike: state kDamaged, and memory's flags, G values and player bytes
  // zeroed rather than kept or merged.
  for (const auto& file : {wrong_sum, too_short, too_long}) {
    auto fresh = make_engine();
    Engine& e = *fresh;
    set_bit(e.run.read_text, 5, true);
    set_bit(e.vars.e, 1, true);
    e.vars.g[58] = 40;
    e.vars.b[25000] = 1;
    EXPECT_EQ(apply_system_save(e, file, true), SystemSaveState::kDamaged);
    EXPECT_FALSE(test_bit(e.run.read_text, 5));
    EXPECT_FALSE(test_bit(e.vars.e, 1));
    EXPECT_EQ(e.vars.g[58], 0);
    EXPECT_EQ(e.vars.b[25000], 0);
  }
}

TEST_F(SystemSaveTest, NoFileKeepsTheDefaultedSettingsAndClearsTheRest) {
  Engine& e = engine();
  for (int n = 0; n < 100; ++n) e.vars.g[size_t(n)] = 1000 + n;
  set_bit(e.save.seen, 9, true);
  e.vars.b[20001] = 4;
  EXPECT_EQ(apply_system_save(e, {}, false), SystemSaveState::kMissing);
  // These G values survive a missing file, while those checked next are zeroed. Unlike a damaged
  // file, a missing one leaves player bytes such as B20001 as they were.
  for (int n : {66, 63, 54, 55, 56, 57, 67, 48, 47, 46, 69, 58, 65}) {
    EXPECT_EQ(e.vars.g[size_t(n)], 1000 + n) << "G" << n;
  }
  for (int n : {0, 52, 59, 70, 99}) EXPECT_EQ(e.vars.g[size_t(n)], 0) << "G" << n;
  EXPECT_FALSE(test_bit(e.save.seen, 9));
  EXPECT_EQ(e.vars.b[20001], 4);
}

TEST_F(SystemSaveTest, MergeKeepsFlagsOnDiskAndReplaceWritesMemory) {
  const std::vector<uint8_t> old = hand_made_file();
  Engine& e = engine();
  set_bit(e.run.read_text, 7, true);  // in memory only; read-text 1000 is on disk only
  e.vars.g[3] = 12345;
  e.vars.b[29999] = 42;
  struct Case {
    FlagWrite mode;
    bool disk_flag_kept;
  };
  // Merge ORs the old file's flags into memory's, and replace writes memory's flags alone. In both
  // modes G values and player bytes come from memory and reserved bytes from the old file.
  for (const Case c : {Case{FlagWrite::kMerge, true}, Case{FlagWrite::kReplace, false}}) {
    const std::vector<uint8_t> out = build_system_save(e, old, c.mode);
    ASSERT_EQ(out.size(), kFileSize);
    EXPECT_EQ(out[kReadText + 1000 / 8] != 0, c.disk_flag_kept);
    EXPECT_EQ(out[kE + 999 / 8] != 0, c.disk_flag_kept);
    // Byte 4 holds read-text flags 0 to 7, and only bit 7 from memory is set because the hand-made
    // file has none there.
    EXPECT_EQ(out[kReadText], 1 << 7);
    EXPECT_EQ(get_u32(out, kG + 4 * 3), 12345u);
    EXPECT_EQ(get_u32(out, kG + 4 * 58), 0u);  // the settings are memory's
    EXPECT_EQ(out[0], 0xA1);                   // reserved bytes carried
    EXPECT_EQ(out[kFileSize - 1], 42);
    // The written sum must cover exactly the bytes before it, as the reader checks.
    EXPECT_EQ(get_u32(out, kSum), bitwise_checksum(std::span(out).first(kSum)));
  }
}

TEST_F(SystemSaveTest, AMergeOverADamagedFileKeepsNothingOfIt) {
  std::vector<uint8_t> damaged = hand_made_file();
  // A flipped stored sum makes the old file fail its check, so the merge takes neither its flags
  // nor its reserved bytes.
  damaged[kSum] ^= 0xFF;
  const std::vector<uint8_t> out = build_system_save(engine(), damaged, FlagWrite::kMerge);
  EXPECT_EQ(out[kReadText + 1000 / 8], 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(get_u32(out, kSum), bitwise_checksum(std::span(out).first(kSum)));
}

TEST_F(SystemSaveTest, SurvivesARestartAndIsNotWrittenBeforeItWasRead) {
  Engine& first = engine();
  // A write before any read returns false and creates no file. After a read finds no file, the
  // write below succeeds.
  EXPECT_FALSE(write_system_save(first, FlagWrite::kMerge));  // nothing read yet
  EXPECT_FALSE(file_exists(system_save_path(first)));
  EXPECT_EQ(read_system_save(first), SystemSaveState::kMissing);
  set_bit(first.run.read_text, 70000, true);
  first.vars.g[54] = 1;
  set_bit(first.vars.e, 500, true);
  first.vars.b[21234] = 77;
  ASSERT_TRUE(write_system_save(first, FlagWrite::kMerge));

  // The second engine reads the file the first wrote, so each region must survive the round trip:
  // flag 70000 sits in read-text byte 8750, and B21234 sits among the player bytes.
  auto second = make_engine();
  EXPECT_EQ(read_system_save(*second), SystemSaveState::kRead);
  EXPECT_TRUE(test_bit(second->run.read_text, 70000));
  EXPECT_TRUE(test_bit(second->vars.e, 500));
  EXPECT_EQ(second->vars.g[54], 1);
  EXPECT_EQ(second->vars.b[21234], 77);
}

TEST_F(SystemSaveTest, ADamagedFileIsKeptAsideWhenRead) {
  std::vector<uint8_t> damaged = hand_made_file();
  damaged[kSum] ^= 1;
  std::string error;
  ASSERT_TRUE(write_file_atomic(system_save_path(engine()), damaged, error)) << error;
  // Reading a damaged file copies its bytes unchanged to the same path with ".damaged" appended.
  EXPECT_EQ(read_system_save(engine()), SystemSaveState::kDamaged);
  std::vector<uint8_t> kept;
  ASSERT_TRUE(read_file(system_save_path(engine()) + ".damaged", kept, error)) << error;
  EXPECT_EQ(kept, damaged);
}

}  // namespace
}  // namespace zefr::save_test
