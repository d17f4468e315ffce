// Blocks and the four block commands: kinds, end positions, item counts and fix-ups.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace zefr::testing {
namespace {

// A named source text and the whole code it must compile to.
struct BlockCase {
  const char* what;
  const char* source;
  std::vector<uint8_t> code;
};

// A { record is opcode 8 with the block kind (IF 1, LOOP 2, bare 0) and the offset just past its
// matching } record. A } record is opcode 9 with the kind and the body's start, or for LOOP the
// LOOP record's offset. In the IF case, IF fills 0..9, { fills 10..16, the assignment 17..26 and }
// 27..33, so { holds 34 and } holds 17.
TEST(CompilerBlocks, KindsAndPositions) {
  const BlockCase kCases[] = {
      {"IF block", "@IF V1=1\n{\n!V2=1\n}",
       code({rec(0, {29, 0, 1, 245, 235, 1, 255}), rec(1, {8, 1, 34, 0}),
             rec(2, {6, 0, 2, 245, 235, 1, 255}), rec(3, {9, 1, 17, 0}), rec(4, {kEnd})})},
      {"LOOP block closes on the LOOP record", "@LOOP V2<3\n{\n!V2=V2+1\n}",
       code({rec(0, {41, 0, 2, 249, 235, 3, 255}), rec(1, {8, 2, 37, 0}),
             rec(2, {6, 0, 2, 245, 0, 2, 238, 235, 1, 255}), rec(3, {9, 2, 0, 0}),
             rec(4, {kEnd})})},
      {"ELSE block", "@IF V1=1\n{\n}\n@ELSE\n{\n}",
       code({rec(0, {29, 0, 1, 245, 235, 1, 255}), rec(1, {8, 1, 24, 0}), rec(2, {9, 1, 17, 0}),
             rec(3, {30}), rec(4, {8, 1, 42, 0}), rec(5, {9, 1, 35, 0}), rec(6, {kEnd})})},
      {"a bare brace takes kind 0", "{\n}",
       code({rec(0, {8, 0, 14, 0}), rec(1, {9, 0, 7, 0}), rec(2, {kEnd})})},
  };
  for (const BlockCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Compiled compiled = compile_utf8(c.source);
    ASSERT_TRUE(compiled.outcome.script);
    EXPECT_EQ(compiled.code(), c.code);
    EXPECT_TRUE(compiled.messages.empty());
  }
}

// The tenth { exceeds the nesting limit and is reported; the nine } then balance the nine { that
// were written.
TEST(CompilerBlocks, NestingStopsAtNineOpenBlocks) {
  std::string source;
  for (int i = 0; i < 10; ++i) source += "{\n";
  for (int i = 0; i < 9; ++i) source += "}\n";
  Compiled c = compile_utf8(source);
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.messages, std::vector<std::string>{"ブロックネストが10段を超えた。{"});
  // Nine `{` records of 7 bytes, then the no-op written for the tenth.
  EXPECT_EQ(std::vector<uint8_t>(c.code().begin() + 63, c.code().begin() + 67), rec(9, {0}));
}

// A { that is never closed is reported against @end; a lone } is reported and compiled as a no-op
// record instead.
TEST(CompilerBlocks, UnbalancedBracesAreReported) {
  EXPECT_EQ(compile_utf8("{").messages, std::vector<std::string>{"ブロック { } がおかしい。@end"});
  Compiled c = compile_utf8("}");
  EXPECT_EQ(c.messages, std::vector<std::string>{"ブロック { } がおかしい。}"});
  EXPECT_EQ(c.code(), code({rec(0, {0}), rec(1, {kEnd})}));
}

// The SELECT record holds the selector (V5 = 5, little-endian), the item count 2, the offsets 20
// and 46 of the two counted item records, and 106, the offset of the block's closing }. Item
// records number all four items 0..3, and every item text joins the string table whether counted
// or not.
TEST(CompilerBlockCommands, SelectCountsOnlyItsOwnItems) {
  const char* source =
      "@SELECT V5\n"  // 0
      "{\n"           // 1
      "<One\n"        // 2
      "!V1=1\n"       // 3
      "\n"            // 4: blank lines are no items
      "<(V2=1)Two\n"  // 5
      " <Three\n"     // 6: indented with a blank: compiled, not counted
      "@IF V1=1\n"    // 7
      "{\n"           // 8
      "\t<Inner\n"    // 9: inside a nested block: not counted
      "}\n"           // 10
      "}\n";          // 11
  Compiled c = compile_utf8(source);
  ASSERT_TRUE(c.outcome.script);
  EXPECT_TRUE(c.messages.empty());
  EXPECT_EQ(c.code(),
            code({rec(0, {33, 5, 0, 2, 20, 0, 46, 0, 106, 0}), rec(1, {8, 0, 113, 0}),
                  rec(2, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(3, {6, 0, 1, 245, 235, 1, 255}),
                  rec(4, {3}), rec(5, {10, 1, 0, 0, 2, 245, 235, 1, 255}),
                  rec(6, {10, 2, 0, 0, 0, 245, 0, 0, 255}), rec(7, {29, 0, 1, 245, 235, 1, 255}),
                  rec(8, {8, 1, 106, 0}), rec(9, {10, 3, 0, 0, 0, 245, 0, 0, 255}),
                  rec(10, {9, 1, 87, 0}), rec(11, {9, 0, 20, 0}), rec(12, {kEnd})}));
  EXPECT_EQ(c.script().strings, (std::vector<std::string>{"One", "Two", "Three", "Inner"}));
}

// Each command lays out its opcode, its selector where it has one, the item count, the item record
// offsets, and the offset of the closing }. Without a selector, CJMP stores S6 = 53006 = 0xCF0E
// and SELECT stores 0xFFFF, and the lowercase clickmap keyword is accepted.
TEST(CompilerBlockCommands, OperandsOfEachBlockCommand) {
  const BlockCase kCases[] = {
      {"CJMP without a selector reads S6", "@CJMP\n{\n<a\n}",
       code({rec(0, {52, 0x0E, 0xCF, 1, 18, 0, 30, 0}), rec(1, {8, 0, 37, 0}),
             rec(2, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(3, {9, 0, 18, 0}), rec(4, {kEnd})})},
      {"CJMP with a variable", "@CJMP V3\n{\n<a\n}",
       code({rec(0, {52, 3, 0, 1, 18, 0, 30, 0}), rec(1, {8, 0, 37, 0}),
             rec(2, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(3, {9, 0, 18, 0}), rec(4, {kEnd})})},
      {"SWITCH has no operand", "@SWITCH\n{\n<(V1=1)a\n}",
       code({rec(0, {42, 1, 16, 0, 28, 0}), rec(1, {8, 0, 35, 0}),
             rec(2, {10, 0, 0, 0, 1, 245, 235, 1, 255}), rec(3, {9, 0, 16, 0}), rec(4, {kEnd})})},
      {"CLICKMAP names its map", "@clickmap map1\n{\n}",
       code({rec(0, {34, 0, 0, 0, 16, 0}), rec(1, {8, 0, 23, 0}), rec(2, {9, 0, 16, 0}),
             rec(3, {kEnd})})},
      {"bullet items count", "@SELECT\n{\n●a\n}",
       code({rec(0, {33, 0xFF, 0xFF, 1, 18, 0, 30, 0}), rec(1, {8, 0, 37, 0}),
             rec(2, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(3, {9, 0, 18, 0}), rec(4, {kEnd})})},
  };
  for (const BlockCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Compiled compiled = compile_utf8(c.source);
    ASSERT_TRUE(compiled.outcome.script);
    EXPECT_EQ(compiled.code(), c.code);
    EXPECT_TRUE(compiled.messages.empty());
  }
}

TEST(CompilerBlockCommands, AnItemAfterTextGetsItsOwnRecordPosition) {
  // The item's fix-up points at the item record, not at the wait record written before it.
  Compiled c = compile_utf8("@SELECT\n{\nHi\n<a\n}");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.code(),
            code({rec(0, {33, 0xFF, 0xFF, 1, 28, 0, 40, 0}), rec(1, {8, 0, 47, 0}),
                  rec(2, {1, 0, 0}), rec(3, {4}), rec(3, {10, 1, 0, 0, 0, 245, 0, 0, 255}),
                  rec(4, {9, 0, 18, 0}), rec(5, {kEnd})}));
}

}  // namespace
}  // namespace zefr::testing
