/*
 * Tests the script byte shuffle with a 20-character key. Descrambling leaves the first 16 bytes
 * alone and adds key[i % 20] to each byte at absolute position i. Scrambling undoes it, and pieces
 * given their starting offset come out as the whole entry does. Entries of 16 bytes or fewer are
 * unchanged.
 */
#include "archive/script_scramble.h"

#include <gtest/gtest.h>

#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace zefr {
namespace {

constexpr std::string_view kKey = "ABCDEFGHIJKLMNOPQRST";

TEST(ScriptScramble, HeaderStaysAndBytesShiftByTheKeyAtTheirPosition) {
  std::vector<uint8_t> entry(45);
  std::iota(entry.begin(), entry.end(), 0);
  std::vector<uint8_t> plain = entry;
  descramble_script(entry, kKey);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(entry[i], plain[i]) << i;
  // Key index 16 is 'Q'. Index 19 is 'T', and position 20 wraps to index 0.
  EXPECT_EQ(entry[16], uint8_t(16 + 'Q')) << "position 16 uses key character 16";
  EXPECT_EQ(entry[19], uint8_t(19 + 'T'));
  EXPECT_EQ(entry[20], uint8_t(20 + 'A')) << "the key repeats every 20 bytes";
  // 44 % 20 = 4, which selects 'E'.
  EXPECT_EQ(entry[44], uint8_t(44 + 'E'));
}

TEST(ScriptScramble, ScrambleUndoesDescramble) {
  std::vector<uint8_t> entry(300);
  // The values run from 7 to 306 and wrap modulo 256 in the bytes.
  std::iota(entry.begin(), entry.end(), 7);
  std::vector<uint8_t> plain = entry;
  scramble_script(entry, kKey);
  EXPECT_NE(entry, plain);
  descramble_script(entry, kKey);
  EXPECT_EQ(entry, plain);
}

TEST(ScriptScramble, PiecesDescrambleAsTheWholeEntryDoes) {
  std::vector<uint8_t> whole(300);
  std::iota(whole.begin(), whole.end(), 3);
  std::vector<uint8_t> pieces = whole;
  descramble_script(whole, kKey);
  // Piece edges inside the plain header, on its end, and past it.
  for (const auto& [begin, end] : {std::pair{0, 9}, {9, 16}, {16, 37}, {37, 300}})
    descramble_script(std::span(pieces).subspan(size_t(begin), size_t(end - begin)), kKey,
                      uint64_t(begin));
  EXPECT_EQ(pieces, whole);
}

TEST(ScriptScramble, ShortEntriesAreLeftAlone) {
  // Exactly 16 bytes is header only, so nothing is changed.
  std::vector<uint8_t> entry(16, 0xEE);
  descramble_script(entry, kKey);
  EXPECT_EQ(entry, std::vector<uint8_t>(16, 0xEE));
  std::vector<uint8_t> empty;
  descramble_script(empty, kKey);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace zefr
