// Every command compiles to the operand bytes written down here by hand, one row per case.
#include <gtest/gtest.h>

#include <set>

#include "command_cases.h"
#include "compiler_test_support.h"
#include "script/command_table.h"

namespace zefr::testing {
namespace {

// Runs one instance of the test below for each row of kCommandCases.
class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandBytes, CompileToTheirOperandBytes) {
  const CommandCase& c = GetParam();
  Compiled compiled = compile_utf8(c.line);
  ASSERT_TRUE(compiled.outcome.script) << compiled.outcome.rejection;
  // The length byte keeps only the low 8 bits of the body size.
  std::vector<uint8_t> record{0, 0, uint8_t(c.body.size())};
  record.insert(record.end(), c.body.begin(), c.body.end());
  std::vector<uint8_t> expected = record;
  for (int b : {1, 0, 1, kEnd, 0}) expected.push_back(uint8_t(b));
  EXPECT_EQ(compiled.code(), expected) << c.line;
  EXPECT_EQ(compiled.script().strings, c.strings) << c.line;
  // gtest evaluates a streamed message only when the check fails, so front() runs only when
  // messages is non-empty.
  EXPECT_TRUE(compiled.messages.empty()) << c.line << ": " << compiled.messages.front();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandBytes, ::testing::ValuesIn(kCommandCases));

// Uppercases each case line and drops its first character, the command sign, so that find_command
// sees the keyword text; every table row must be reached by at least one case.
TEST(CommandTable, EveryKeywordHasACase) {
  std::set<std::string> covered;
  for (const CommandCase& c : kCommandCases) {
    std::string upper(c.line);
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (const CommandInfo* row = find_command(upper.substr(1)))
      covered.insert(std::string(row->keyword));
  }
  for (const CommandInfo& row : command_table())
    EXPECT_TRUE(covered.count(std::string(row.keyword))) << "no case for " << row.keyword;
}

// find_command returns the first table row whose keyword begins the text, so a longer keyword such
// as GAMEINIT must come before GAME; an empty expected keyword means a null result.
TEST(CommandTable, MatchesTheFirstPrefixInTableOrder) {
  struct Match {
    std::string_view text;
    std::string_view keyword;  // empty: no command
  };
  const Match kMatches[] = {
      {"GAMEINIT", "GAMEINIT"},
      {"GAMECLR", "GAMECLR"},
      {"GAME", "GAME"},
      {"CALL2 X", "CALL2 "},
      {"CALL X", "CALL "},
      {"TITLEMODE 1", "TITLEMODE "},
      {"TITLE X", "TITLE "},
      {"BG_ANIM X", "BG_ANIM"},
      {"BGX", ""},
      {"BG", ""},
      {"OBJECT X", "OBJECT"},
      {"OBJ X", "OBJ "},
      {"SELOOP X", "SELOOP"},
      {"SE X", "SE "},
      {"CLS", "CLS"},
  };
  for (const Match& m : kMatches) {
    const CommandInfo* row = find_command(m.text);
    EXPECT_EQ(row ? row->keyword : std::string_view(), m.keyword) << m.text;
  }
}

// opcode_name takes the name from the first row that has the opcode and gives nullopt for an
// opcode that no row uses.
TEST(CommandTable, OpcodeNamesComeFromTheFirstRow) {
  EXPECT_EQ(opcode_name(16), "BG");
  EXPECT_EQ(opcode_name(109), "MANPU");
  EXPECT_EQ(opcode_name(33), "SELECT");
  EXPECT_EQ(opcode_name(1), "TEXT");
  EXPECT_EQ(opcode_name(11), std::nullopt);
  EXPECT_EQ(opcode_name(114), std::nullopt);
}

}  // namespace
}  // namespace zefr::testing
