// Listings of compiled scripts: every command read back, labels, line kinds, damaged code.
#include "script/disassembler.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "command_cases.h"
#include "compiler_test_support.h"

namespace zefr::testing {
namespace {

// Splits the disassembly on newlines so tests can compare whole listing lines.
std::vector<std::string> listing_lines(const CompiledScript& script) {
  std::vector<std::string> lines;
  std::istringstream in(disassemble(script));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Disassembler, ListsTheThreeLineExample) {
  Compiled c = compile_utf8(":START\n@BG BG01,2\nHello");
  std::vector<std::string> expected = {
      "; 3 source lines, 27 code bytes, 2 strings, 1 labels",
      "; position  line  opcode operands",
      "0000      1  LABEL START",
      "START:",
      "0005      2  BG 2, \"BG01\"",
      "000C      3  TEXT \"Hello\"",
      "0012      4  CLICK_WAIT",
      "0016      4  END",
      "; string 0: \"BG01\"",
      "; string 1: \"Hello\"",
  };
  EXPECT_EQ(listing_lines(c.script()), expected);
}

TEST(Disassembler, ListsLineKindsAndBlockCommands) {
  Compiled c = compile_utf8(
      "@SELECT V3\n{\n<(V2=1)Two\n}\n>$1\n>青\n!V5=V5*2+1\n@IF V1=2 @GO END1\n;c\n#d\te\n@FOO\n"
      "@OBJ V1,2,S3");
  std::vector<std::string> lines = listing_lines(c.script());
  // Jump operands print as @ plus a hex code offset. SELECT points at the ITEM (0012) and at the
  // BLOCK_CLOSE (001E). The open jumps past the close to 0025, and the close points back to the
  // item.
  std::vector<std::string> expected = {
      "0000      1  SELECT V3, 1, @0012, @001E",
      "000B      2  BLOCK_OPEN 0, @0025",
      "0012      3  ITEM \"Two\", (V2=1)",
      "001E      4  BLOCK_CLOSE 0, @0012",
      "0025      5  SPEAKER_NUMBER 1",
      "002A      6  SPEAKER \"青\"",
      "0030      7  STATEMENT (V5=V5*2+1)",
      "0040      8  IF (V1=2)",
      "004A      8  GO \"END1\"",
      "0050      9  DEFINE comment",
      "0056     10  DEFINE \"#d\\te\"",
      "005C     11  BAD_COMMAND \"@FOO\"",
      "0062     12  OBJ V1, 2, S3",
      "006D     13  END",
  };
  // The first two lines are the summary and the column header, so the comparison starts at index
  // 2.
  ASSERT_GE(lines.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + expected.size()),
            expected);
}

// Keywords that share an opcode with an earlier row are listed under that row's name.
const std::map<std::string, std::string> kListedAs = {
    {"GRA", "BG"}, {"CLRB", "CLRS"}, {"RETURN", "END"}, {"OBJECT", "MANPU"}};

TEST(Disassembler, ReadsBackEveryCommandWithExactlyItsBytes) {
  for (const CommandCase& k : kCommandCases) {
    SCOPED_TRACE(k.line);
    Compiled c = compile_utf8(k.line);
    ASSERT_TRUE(c.outcome.script);
    std::vector<std::string> lines = listing_lines(c.script());
    ASSERT_GE(lines.size(), 3u);
    // The keyword is the text after @ up to the first blank. It is upper-cased and then mapped
    // through kListedAs for shared opcodes.
    std::string keyword(k.line + 1);
    keyword = keyword.substr(0, keyword.find(' '));
    for (char& ch : keyword) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (kListedAs.count(keyword)) keyword = kListedAs.at(keyword);
    const std::string& record = lines[2];
    // 13 is the width of "0000      1  ", the position and line columns that a single-command
    // source puts first.
    EXPECT_EQ(record.substr(0, 13 + keyword.size()), "0000      1  " + keyword);
    // Operands that end anywhere but at the record's end show a note.
    EXPECT_EQ(record.find("cut off"), std::string::npos);
    EXPECT_EQ(record.find("length byte"), std::string::npos);
    EXPECT_EQ(record.find("unknown"), std::string::npos);
  }
}

TEST(Disassembler, DefinitionTablesListTheirLines) {
  // A definition table has no records, so only the two header lines and the strings are listed,
  // with inner quotes escaped.
  Compiled c = compile_utf8("#RULE_ETC\nKey:\"x\"");
  std::vector<std::string> expected = {
      "; 2 source lines, 1 code bytes, 2 strings, 0 labels",
      "; position  line  opcode operands",
      "; string 0: \"#RULE_ETC\"",
      "; string 1: \"KEY:\\\"X\\\"\"",
  };
  EXPECT_EQ(listing_lines(c.script()), expected);
}

TEST(Disassembler, DamagedCodeIsListedAsFarAsItGoes) {
  CompiledScript s;
  s.code = {0, 0, 0,                 // an empty record
            1, 0, 1,  98,            // an opcode no row produces
            2, 0, 3,  1,  9, 0,      // a string index past the table
            3, 0, 10, 33, 5, 0, 3};  // SELECT cut off by the end of the code
  s.label_names = {"MID"};
  s.label_positions = {1};
  // The four records take 3+4+6+7 = 20 bytes. The label at offset 1 falls inside the first record,
  // so it is listed at the end. The last record declares 10 body bytes, but only 4 remain.
  std::vector<std::string> expected = {
      "; 0 source lines, 20 code bytes, 0 strings, 1 labels",
      "; position  line  opcode operands",
      "0000      1  (empty record)",
      "0003      2  OPCODE_98 (unknown)",
      "0007      3  TEXT #9?",
      "000D      4  SELECT V5, 3 <cut off by the end of the code>",
      "; label at 0001, not at a record: MID",
  };
  EXPECT_EQ(listing_lines(s), expected);
}

}  // namespace
}  // namespace zefr::testing
