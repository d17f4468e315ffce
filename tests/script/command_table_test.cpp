// Every command compiles to the operand bytes written down here by hand, one row per case.
#include <gtest/gtest.h>

#include <set>

#include "compiler_test_support.h"
#include "script/command_table.h"

namespace zefr::testing {
namespace {

struct CommandCase {
  const char* line;
  std::vector<int> body;             // opcode and operands
  std::vector<std::string> strings;  // the string table afterwards
};

// clang-format off
const CommandCase kCases[] = {
    {"@BG X,300", {16, 130, 0, 0}, {"X"}},
    {"@BG X,128", {16, 128, 0, 0}, {"X"}},
    {"@BG X", {16, 1, 0, 0}, {"X"}},
    {"@GRA pic,5", {16, 5, 0, 0}, {"PIC"}},
    {"@BGKEEP X,0", {17, 0, 0, 0}, {"X"}},
    {"@SPR A,-,C,5", {18, 5, 3, 0, 0, 1, 0, 2, 0}, {"A", "-", "C"}},
    {"@SPR A,,B", {18, 1, 3, 0, 0, 0xFF, 0xFF, 1, 0}, {"A", "B"}},
    {"@SPR A,B,C,D,E,F", {18, 1, 5, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0}, {"A", "B", "C", "D", "E"}},
    {"@SPR 3,A,7", {18, 7, 1, 0, 0}, {"A"}},
    {"@SPR", {18, 1, 0}, {}},
    {"@CLRS 300", {19, 130}, {}},
    {"@CLRB", {19, 1}, {}},
    {"@CV v001 a", {20, 0, 0}, {"V001A"}},
    {"@SE se01", {21, 0, 0}, {"SE01"}},
    {"@SELOOP rain,2", {22, 0, 0, 2}, {"RAIN"}},
    {"@SEOFF", {23, 255}, {}},
    {"@SEOFF 3", {23, 3}, {}},
    {"@XFADE 1", {24}, {}},
    {"@MUSIC -300", {25, 0xD4, 0xFE}, {}},
    {"@MUSIC $1F", {25, 31, 0}, {}},
    {"@JMP scr:lbl", {26, 0, 0, 0}, {"SCR:LBL"}},
    {"@CHAIN scr", {26, 1, 0, 0}, {"SCR"}},
    {"@CALL sub", {27, 0, 0}, {"SUB"}},
    {"@GO start", {28, 0, 0}, {"START"}},
    {"@IF V1=2", {29, 0, 1, 245, 235, 2, 255}, {}},
    {"@ELSE", {30}, {}},
    {"@END", {31}, {}},
    {"@RETURN", {31}, {}},
    {"@STOP", {32}, {}},
    {"@SHAKE 1,20,300", {35, 1, 20, 0, 44, 1}, {}},
    {"@WIN_OPEN 500", {36, 0xF4, 1}, {}},
    {"@WIN_CLOSE", {37, 0, 0}, {}},
    {"@SLEEP 1000", {38, 0xE8, 3}, {}},
    {"@UNTIL cv", {39, 1}, {}},
    {"@UNTIL SE", {39, 2}, {}},
    {"@UNTIL bgz", {39, 3}, {}},
    {"@UNTIL", {39, 0}, {}},
    {"@GAMEINIT", {40}, {}},
    {"@LOOP V2<3", {41, 0, 2, 249, 235, 3, 255}, {}},
    {"@LOOP", {41, 0, 0, 245, 0, 0, 255}, {}},
    {"@BRING SLOW,1,2", {43, 2, 2, 1, 2}, {}},
    {"@BRING fast,3,,4", {43, 0, 1, 3}, {}},
    {"@BRING ", {43, 1, 0}, {}},
    {"@TITLE Chapter 1", {44, 0, 0}, {"CHAPTER1"}},
    {"@SAVECTRL 2", {45, 2}, {}},
    {"@MASK m1", {46, 0, 0}, {"M1"}},
    {"@MAP field", {47, 0, 0}, {"FIELD"}},
    {"@DBG_MODE 1", {48, 1}, {}},
    {"@GAMECLR", {49}, {}},
    {"@EXITGAME", {50}, {}},
    {"@LOAD 3", {51, 3}, {}},
    {"@SETNAME msg,2", {53, 0, 0, 2}, {"MSG"}},
    {"@CONFIG", {54}, {}},
    {"@VIEWER 1", {55, 1}, {}},
    {"@OVR o1,200", {56, 129, 0, 0}, {"O1"}},
    {"@WATCH ON", {57, 255}, {}},
    {"@WATCH off", {57, 254}, {}},
    {"@WATCH 2,V12", {57, 2, 12, 0}, {}},
    {"@OBJ_SET 1,pic,100,200,3", {59, 1, 0, 0, 100, 0, 200, 0, 3}, {"PIC"}},
    {"@OBJ_DEL -1", {60, 255}, {}},
    {"@OBJ_DEL 4", {60, 4}, {}},
    {"@OBJ_IN 1,500,10,20,9", {61, 0, 1, 0xF4, 1, 10, 0, 20, 0, 9, 0}, {}},
    {"@OBJ_OUT 2,1,2,3,4", {61, 1, 2, 1, 0, 2, 0, 3, 0, 4, 0}, {}},
    {"@OBJ_MOV 3", {61, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    {"@ANIM op", {65, 0, 0}, {"OP"}},
    {"@MAINTENANCE 1", {66, 1}, {}},
    {"@BREAK", {67}, {}},
    {"@MAKE_MASK 3", {68, 3}, {}},
    {"@TW_SET 1", {69, 1}, {}},
    {"@WEB http://Example.org/A", {70, 0, 0}, {"http://Example.org/A"}},
    {"@FACE X,300", {71, 44, 0, 0}, {"X"}},
    {"@FACE X,A", {71, 1, 0, 0}, {"X"}},
    {"@FACE X", {71, 1, 0, 0}, {"X"}},
    {"@VSYNC", {72}, {}},
    // 55102 = 0xD73E (constant 2), 53003 = 0xCF0B (S3)
    {"@OBJ V1,2,S3", {73, 3, 1, 0, 0x3E, 0xD7, 0x0B, 0xCF}, {}},
    {"@OBJ 1,2,3,4,,6", {73, 4, 0x3D, 0xD7, 0x3E, 0xD7, 0x3F, 0xD7, 0x40, 0xD7}, {}},
    {"@SPECIAL 5", {74, 5}, {}},
    {"@SCROLL pic,2,3", {75, 0, 0, 2, 3}, {"PIC"}},
    {"@SCROLL pic,2", {75, 0, 0, 2, 1}, {"PIC"}},
    {"@ROLLMODE 1,0,600,0", {76, 1, 0, 0, 0x58, 2, 40}, {}},
    {"@ROLLMODE 1,0,600,7", {76, 1, 0, 0, 0x58, 2, 7}, {}},
    {"@GRA_ENTRY cg01", {77, 0, 0}, {"CG01"}},
    {"@GAME", {78}, {}},
    {"@UPDATE 5", {79, 5}, {}},
    {"@UPDATE", {79, 0}, {}},
    {"@IN_SPR 1,300,100", {80, 1, 0x2C, 1, 100, 0, 0, 0}, {}},
    {"@OUT_SPR 1,300,100,5", {81, 1, 0x2C, 1, 100, 0, 5, 0}, {}},
    {"@MOV_SPR 2,1,2,3", {82, 2, 1, 0, 2, 0, 3, 0}, {}},
    {"@CLICK", {83}, {}},
    {"@CLS", {84}, {}},
    {"@POS_SPR 2,10,20,0", {85, 2, 10, 0, 20, 0, 0, 0}, {}},
    {"@MFADE 500,pic", {86, 0xF4, 1, 0, 0}, {"PIC"}},
    {"@CHAR 1,pic,10,20", {87, 1, 0, 0, 10, 0, 20, 0}, {"PIC"}},
    {"@DEL_CHAR -1", {88, 255}, {}},
    {"@MEMCLR", {89}, {}},
    {"@MULTI se", {90, 0, 0}, {"SE"}},
    {"@CHG_TW skin,1,2,3,4,5,6,7,8,9,10",
     {91, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0}, {"SKIN"}},
    {"@TW_MODE 2", {92, 2}, {}},
    {"@TRANS_SPR 1,128", {93, 1, 128}, {}},
    {"@ZOOM_SPR 1,150,5", {94, 1, 150, 0, 5, 0}, {}},
    {"@DICT 7", {95, 7, 0}, {}},
    {"@SAVE_THMB th", {96, 0, 0}, {"TH"}},
    {"@LPSEFO 1000,2", {97, 0xE8, 3, 2}, {}},
    {"@BGZOOM 200,1000,10,20", {99, 200, 0, 0xE8, 3, 10, 0, 20, 0}, {}},
    {"@LPSEFI rain,1000,2", {100, 0, 0, 0xE8, 3, 2}, {"RAIN"}},
    {"@LPSEXF rain,500", {101, 0, 0, 0xF4, 1}, {"RAIN"}},
    {"@READFLAG 1,100,70000", {102, 1, 100, 0, 0, 0, 0x70, 0x11, 0x01, 0}, {}},
    {"@SEENFLAG 1,a,b", {103, 1, 0, 0, 1, 0}, {"A", "B"}},
    {"@SET_SPR X,10,,30", {104, 0, 3, 10, 0, 0xFF, 0x7F, 30, 0}, {}},
    {"@SET_SPR Y,5", {104, 1, 1, 5, 0}, {}},
    {"@SET_SPR A,1,2,3,4,5,6", {104, 2, 5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {}},
    {"@SET_SPR R", {104, 3}, {}},
    {"@SET_SPR 1,2", {104, 0, 2, 1, 0, 2, 0}, {}},
    {"@BG_ANIM !anim,300", {105, 0, 0, 130, 0}, {"ANIM"}},
    {"@BG_ANIM anim", {105, 0, 0, 1, 1}, {"ANIM"}},
    {"@BGCV v", {106, 0, 0}, {"V"}},
    {"@EXIT_KAISO", {107}, {}},
    {"@CALL2 sub:l", {108, 0, 0}, {"SUB:L"}},
    {"@MANPU name,3", {109, 0, 0, 3}, {"NAME"}},
    {"@SELTREE tree", {110, 0, 0}, {"TREE"}},
    {"@FLAGSET V,10,12,0", {111, 2, 10, 0, 12, 0, 0, 0}, {}},
    {"@FLAGSET E,1,2,1", {111, 0, 1, 0, 2, 0, 1, 0}, {}},
    {"@FLAGSET S,1,2,3", {111, 3, 1, 0, 2, 0, 3, 0}, {}},
    {"@FLAGSET2 V,10,0", {112, 2, 1, 10, 0, 0, 0}, {}},
    {"@FLAGSET2 F,5,1,2,3", {112, 1, 3, 5, 0, 1, 0, 2, 0, 3, 0}, {}},
    {"@FULLOPEN", {113}, {}},
    {"@OBJECT name,3", {109, 0, 0, 3}, {"NAME"}},
    {"@TITLEMODE 2", {115, 2}, {}},
    {"@SYNC 1000,T,name,1,2", {116, 0xE8, 3, 1, 0, 0, 1, 0, 2, 0}, {"NAME"}},
    {"@SYNC 500,B,bg,3", {116, 0xF4, 1, 2, 0, 0, 3, 0}, {"BG"}},
    {"@SYNC 500,S,se", {116, 0xF4, 1, 3, 0, 0}, {"SE"}},
    {"@SYNC 500,M,mp,4", {116, 0xF4, 1, 4, 0, 0, 4, 0}, {"MP"}},
    {"@SYNC 500,F,face", {116, 0xF4, 1, 5, 0, 0}, {"FACE"}},
    {"@SYNC 500,W", {116, 0xF4, 1, 6}, {}},
    {"@SYNC 0,T,name", {116, 0, 0, 0}, {}},
    {"@SYNC 500,Z,x", {116, 0xF4, 1, 0}, {}},
    {"@SYNC 500", {116, 0xF4, 1, 0}, {}},
};
// clang-format on

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.line; }

class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandBytes, CompileToTheirOperandBytes) {
  const CommandCase& c = GetParam();
  Compiled compiled = compile_utf8(c.line);
  ASSERT_TRUE(compiled.outcome.script) << compiled.outcome.rejection;
  std::vector<uint8_t> record{0, 0, uint8_t(c.body.size())};
  record.insert(record.end(), c.body.begin(), c.body.end());
  std::vector<uint8_t> expected = record;
  for (int b : {1, 0, 1, kEnd, 0}) expected.push_back(uint8_t(b));
  EXPECT_EQ(compiled.code(), expected) << c.line;
  EXPECT_EQ(compiled.script().strings, c.strings) << c.line;
  EXPECT_TRUE(compiled.messages.empty()) << c.line << ": " << compiled.messages.front();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandBytes, ::testing::ValuesIn(kCases));

TEST(CommandTable, EveryKeywordHasACase) {
  std::set<std::string> covered;
  for (const CommandCase& c : kCases) {
    std::string upper(c.line);
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (const CommandInfo* row = find_command(upper.substr(1)))
      covered.insert(std::string(row->keyword));
  }
  for (const CommandInfo& row : command_table())
    EXPECT_TRUE(covered.count(std::string(row.keyword))) << "no case for " << row.keyword;
}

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

TEST(CommandTable, NothingIsBuiltYetAndEveryRowIsReported) {
  std::vector<std::string_view> unbuilt = unbuilt_commands();
  EXPECT_EQ(unbuilt.size(), command_table().size() + line_kind_table().size());
  EXPECT_NE(std::find(unbuilt.begin(), unbuilt.end(), "TITLEMODE"), unbuilt.end());
  EXPECT_NE(std::find(unbuilt.begin(), unbuilt.end(), "SELECT"), unbuilt.end());
}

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
