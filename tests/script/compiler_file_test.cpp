// Whole compiled files: the three-line example byte for byte, line counts, and the scripts
// the compiled format cannot hold.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace zefr::testing {
namespace {

TEST(CompiledFile, ThreeLineExampleIsByteExact) {
  Compiled c = compile_utf8(":START\n@BG BG01,2\nHello");
  ASSERT_TRUE(c.outcome.script);
  std::vector<uint8_t> expected = {
      0x2E, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01,
      0x00, 0x03, 0x00, 0x00, 0x00,              // header
      0x00, 0x00, 0x02, 0x07, 0x00,              // line 0: label 0
      0x01, 0x00, 0x04, 0x10, 0x02, 0x00, 0x00,  // line 1: BG, time code 2, string 0
      0x02, 0x00, 0x03, 0x01, 0x01, 0x00,        // line 2: text, string 1
      0x03, 0x00, 0x01, 0x04,                    // wait before the appended line
      0x03, 0x00, 0x01, 0x1F,                    // line 3: END
      0x00,                                      // end of code
      0x05, 0x00,                                // label positions
      'B',  'G',  '0',  '1',  0x00, 'H',  'e',  'l',  'l',  'o',  0x00,  // strings
      'S',  'T',  'A',  'R',  'T',  0x00,                                // label names
  };
  // The size is 16 header bytes + 27 code bytes + 2 for one label position + 11 for the two
  // zero-ended strings + 6 for START = 62.
  ASSERT_EQ(expected.size(), 62u);
  EXPECT_EQ(write_compiled(c.script()), expected);
  EXPECT_TRUE(c.messages.empty());
}

TEST(CompiledFile, NoLabelsMeansNoLabelSection) {
  Compiled c = compile_utf8("Hi");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_TRUE(c.script().label_positions.empty());
  // The text wait and the appended END carry line index 1, which no source line has, yet
  // line_count stays 1.
  EXPECT_EQ(c.code(), code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {kEnd})}));
  EXPECT_EQ(c.script().line_count, 1);
}

TEST(CompiledFile, LineCountFollowsTheLineBreaks) {
  struct Case {
    const char* source;
    int lines;
  };
  // A lone \r counts as a break just like \n or \r\n. A break at the very end opens no further
  // line, although a source of just "\n" still counts as one line.
  const Case kCases[] = {{"", 0},           {"A", 1},      {"A\n", 1},    {"A\r\nB", 2},
                         {"A\r\nB\r\n", 2}, {"A\rB\r", 2}, {"A\n\nB", 3}, {"\n", 1}};
  for (const Case& k : kCases) {
    Compiled c = compile_utf8(k.source);
    ASSERT_TRUE(c.outcome.script) << k.source;
    EXPECT_EQ(c.script().line_count, k.lines) << k.source;
  }
}

TEST(CompiledFile, AnEmptySourceStillEnds) {
  Compiled c = compile_utf8("");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.code(), code({rec(0, {kEnd})}));
}

// Builds count lines, each being the given text followed by its index, so ":L" yields the labels
// L0 to L(count-1).
std::string repeated(std::string_view line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(line) + std::to_string(i) + "\n";
  return out;
}

TEST(CompiledFile, ScriptsTheFormatCannotHoldAreRejected) {
  // 256 labels is accepted without a message. The 257th label, L256, triggers the diagnostic, and
  // the whole script is refused.
  Compiled labels256 = compile_utf8(repeated(":L", 256));
  ASSERT_TRUE(labels256.outcome.script);
  EXPECT_EQ(labels256.script().label_names.size(), 256u);
  EXPECT_TRUE(labels256.messages.empty());

  Compiled labels257 = compile_utf8(repeated(":L", 257));
  EXPECT_FALSE(labels257.outcome.script);
  EXPECT_NE(labels257.outcome.rejection.find("257 labels"), std::string::npos);
  ASSERT_EQ(labels257.messages.size(), 1u);
  EXPECT_EQ(labels257.messages[0], "ラベル数が256超L256");

  // Each line is a CLICK command (its number is a comment): a record of 4 bytes.
  Compiled big = compile_utf8(repeated("@CLICK ;;", 15001));
  // 15001 four-byte records make 60004 bytes of code and are refused, while 14990 records make
  // 59960 bytes and fit.
  EXPECT_FALSE(big.outcome.script);
  EXPECT_NE(big.outcome.rejection.find("bytes of code"), std::string::npos);

  Compiled fits = compile_utf8(repeated("@CLICK ;;", 14990));
  EXPECT_TRUE(fits.outcome.script);
}

TEST(CompiledFile, AZeroByteInATextRejectsTheScript) {
  // The explicit length keeps the embedded zero byte. Inside a comment line it is accepted; inside
  // a text line it refuses the script.
  EXPECT_TRUE(compile_utf8(std::string("; a\0b", 6)).outcome.script);
  Compiled c = compile_utf8(std::string("a\0b", 3));
  EXPECT_FALSE(c.outcome.script);
  EXPECT_NE(c.outcome.rejection.find("zero byte"), std::string::npos);
}

TEST(CompiledFile, ChoiceBlocksWithMoreItemsThanCanBeOfferedAreRejected) {
  // Thirty choice items in one block are accepted; the block with one more refuses the script.
  std::string block = "@SELECT\n{\n" + repeated("<item", 30) + "}\n";
  EXPECT_TRUE(compile_utf8(block).outcome.script);
  std::string too_many = "@SELECT\n{\n" + repeated("<item", 31) + "}\n";
  Compiled c = compile_utf8(too_many);
  EXPECT_FALSE(c.outcome.script);
  EXPECT_NE(c.outcome.rejection.find("31 items"), std::string::npos);
}

}  // namespace
}  // namespace zefr::testing
