// The manpu compiler and interpreter on their own: instruction texts to bytes, and what the
// bytes do to a slot's values update by update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/manpu/manpu_code.h"

namespace zefr::manpu {
namespace {

// The bytes a line compiled to, and how many times the compiler reported a bad instruction.
struct Compiled {
  std::vector<uint8_t> bytes;
  int bad = 0;
};

Compiled compile(const std::string& line) {
  ManpuSlot slot;
  Compiled out;
  compile_line(slot, line, [&out] { ++out.bad; });
  // Only the first slot.write bytes are taken. No end_code runs, so an end byte appears only where
  // the line itself produced one.
  out.bytes.assign(slot.code.begin(), slot.code.begin() + slot.write);
  return out;
}

TEST(ManpuCompiler, InstructionsBecomeTheirOpcodesAndOperands) {
  struct Case {
    std::string line;
    std::vector<uint8_t> bytes;
    int bad;
  };
  // Two-byte operands are little-endian: −20 is 0xEC 0xFF and 300 is 0x2C 0x01. A sign picks the
  // relative opcode, so X+/X− give 5 and plain X gives 4. A bare number is a P. M alone gives
  // 1000. The loop-end opcode carries 3, 0, the offset where the body starts. In the # case, 40000
  // does not fit and is written as 0, 0 with one report.
  const Case cases[] = {
      {"P1", {1, 1}, 0},
      {"7", {1, 7}, 0},
      {"P+3", {2, 3}, 0},
      {"P>0", {3, 0}, 0},
      {"X-20", {5, 0xEC, 0xFF}, 0},
      {"Y=300", {7, 0x2C, 0x01}, 0},
      {"F+200", {11, 200}, 0},
      {"R?3", {15, 13}, 0},
      {"RY64", {34, 64}, 0},
      {"RX-1", {38, 0xFF}, 0},
      {"M", {22, 0xE8, 0x03}, 0},
      {"M=$1F4", {22, 0xF4, 0x01}, 0},
      {"M$1F4", {22, 0, 0}, 1},
      {"W", {16, 0}, 0},
      {"T", {17, 2}, 0},
      {"U0", {27, 0}, 0},
      {"Q1", {28, 1}, 0},
      {"S2", {29, 2}, 0},
      {"D-5", {40, 0xFB, 0xFF}, 0},
      {"W+4", {16, 4}, 0},
      {"[3,P1,]", {18, 3, 0, 1, 1, 19, 3, 0}, 0},
      {"{0,X+1,}", {20, 0, 0, 5, 1, 0, 21, 3, 0}, 0},
      {"H,~,E", {25, 26, 0}, 0},
      {"?2+5", {31, 2, 5, 0}, 0},
      {"?1>4", {32, 1, 4}, 0},
      {"?0=7", {30, 0, 7, 0}, 0},
      {"#1,2,,>3,?4,-30000,40000",
       {33, 1, 2, 0, 0x00, 0x7D, 0x1B, 0x79, 0x26, 0x79, 0xD0, 0x8A, 0, 0},
       1},
      {"P1, X2 ,", {1, 1, 4, 2, 0}, 0},
      // Unknown letters end the code there; bad operands are read as 0. The rest of the line
      // still compiles.
      {"Z,P2", {0, 1, 2}, 1},
      {"Pa", {1, 0}, 1},
      {"X12a", {4, 0, 0}, 1},
      {"W>1", {16, 0}, 1},
      {"?x5", {0}, 1},
      {"P>12", {1, 0}, 1},
  };
  for (const Case& c : cases) {
    const Compiled got = compile(c.line);
    EXPECT_EQ(got.bytes, c.bytes) << c.line;
    EXPECT_EQ(got.bad, c.bad) << c.line;
  }
}

TEST(ManpuCompiler, CodeThatDoesNotFitIsReportedAndStillEnds) {
  ManpuSlot slot;
  int bad = 0;
  for (int k = 0; k < 400; ++k) compile_line(slot, "X1", [&bad] { ++bad; });
  end_code(slot);
  // Four hundred 3-byte X1 instructions overflow the buffer, so write stops at kManpuCodeBytes.
  EXPECT_EQ(slot.write, kManpuCodeBytes);
  EXPECT_EQ(slot.code[kManpuCodeBytes - 1], 0) << "the end instruction always fits";
  EXPECT_GT(bad, 0);
}

TEST(ManpuCompiler, StrictNumbersTakeASignAndDigitsOnly) {
  struct Case {
    std::string text;
    bool ok;
    int32_t value;
  };
  // Numbers are decimal or $hex with an optional sign. Empty text, a space, trailing letters, a
  // bare $ and a value beyond int32 are rejected.
  const Case cases[] = {{"12", true, 12},         {"-7", true, -7},    {"+7", true, 7},
                        {"$ff", true, 255},       {"-$10", true, -16}, {"", false, 0},
                        {"1 2", false, 0},        {"3x", false, 0},    {"$", false, 0},
                        {"99999999999", false, 0}};
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(strict_number(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(v, c.value) << c.text;
  }
}

// Runs `line` update by update and records `value` after each; -1 once the code has ended.
std::vector<int32_t> run(const std::string& line, int updates,
                         const std::function<int32_t(const ManpuSlot&)>& value,
                         ManpuSlot slot = {}) {
  // Any report fails the test, so every case line must compile cleanly.
  compile_line(slot, line, [] { FAIL() << "bad instruction"; });
  end_code(slot);
  // Compiling does not start a slot; the state is set to running by hand.
  slot.state = kManpuRunning;
  int32_t object_mode = 1;
  // The shake and sound callbacks are null, and no case uses Q or S.
  const Outside outside{object_mode, nullptr, nullptr};
  std::vector<int32_t> seen;
  for (int k = 0; k < updates; ++k) {
    // Recording stops at the first kEnded with -1, so a result can be shorter than `updates`.
    if (update_slot(slot, outside) == kEnded) {
      seen.push_back(-1);
      break;
    }
    seen.push_back(value(slot));
  }
  return seen;
}

TEST(ManpuInterpreter, ValuesOverUpdates) {
  using V = std::vector<int32_t>;
  auto frame = [](const ManpuSlot& s) { return s.frame; };
  auto x = [](const ManpuSlot& s) { return s.x; };
  auto alpha = [](const ManpuSlot& s) { return s.alpha; };
  auto rotation = [](const ManpuSlot& s) { return s.rotation; };
  auto turn_y = [](const ManpuSlot& s) { return s.turn_y; };
  auto zoom = [](const ManpuSlot& s) { return s.zoom; };
  auto state = [](const ManpuSlot& s) { return s.state; };
  struct Case {
    std::string line;
    int updates;
    std::function<int32_t(const ManpuSlot&)> value;
    V expected;
  };
  // P holds its frame two updates by default; T3 makes it three. The loop [3 runs its body three
  // times and [0 runs forever. The alpha starts at 255, so the relative byte 200 (−56) leaves 199.
  // Rotation and turn_y wrap at 256: 250+10 = 4 and 300 → 44. The last case runs ten instructions
  // in its first update, the loop start and nine X+1, for 9. The second update runs three more X+1
  // and the loop end, which ends the turn, for 12.
  const Case cases[] = {
      // A frame stays for the default wait of two updates, then the code goes on.
      {"P1,P2", 6, frame, V{1, 1, 2, 2, -1}},
      {"T3,P1,P2", 7, frame, V{1, 1, 1, 2, 2, 2, -1}},
      {"P1,H,E", 5, state, V{1, 1, 2, 2, 2}},
      {"W3,X7,P1", 5, x, V{0, 0, 0, 7, 7}},
      {"W,X7,P1", 4, x, V{0, 0, 7, 7}},
      {"[3,X+5,P1,],E", 8, x, V{5, 5, 10, 10, 15, 15, -1}},
      {"[0,X+1,]", 4, x, V{1, 2, 3, 4}},
      {"[2,{2,X+1,},X+10,P1,]", 4, x, V{12, 12, 24, 24}},
      {"X-3,X+10,P1", 1, x, V{7}},
      {"F250,F+10,P1", 1, alpha, V{255}},
      {"F10,F-20,P1", 1, alpha, V{0}},
      {"F+200,P1", 1, alpha, V{199}},  // a relative byte of 200 is -56
      {"R250,R+10,P1", 1, rotation, V{4}},
      {"RY200,RY+100,P1", 1, turn_y, V{44}},
      {"M500,M+250,P1", 1, zoom, V{750}},
      {"[0,?0+3,X?0,P1,]", 6, x, V{3, 3, 3, 6, 6, 6}},
      {"E,P1", 1, frame, V{-1}},
      // Ten instructions per update at most, so code that never waits cannot stall a frame.
      {"[0,X+1,X+1,X+1,X+1,X+1,X+1,X+1,X+1,X+1,X+1,X+1,X+1,]", 2, x, V{9, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line, c.updates, c.value), c.expected) << c.line;
}

TEST(ManpuInterpreter, SubPictureValuesAreKeptTakenOrRead) {
  ManpuSlot slot;
  slot.subs[1] = {5, 6, 7, 8, 9, 10};
  slot.tables[3].values[0] = 42;
  slot.tables[3].length = 1;
  slot.vars[4] = 77;
  int32_t object_mode = 0;
  compile_line(slot, "#1,2,,>3,?4,-30000,0", [] { FAIL(); });
  end_code(slot);
  slot.state = kManpuRunning;
  // One run of the # instruction sets sub-picture 1 and returns kGoOn. The empty operand keeps x
  // at 6; >3 reads table 3 (42) and ?4 reads var 4 (77).
  EXPECT_EQ(run_instruction(slot, {object_mode, nullptr, nullptr}), kGoOn);
  const ManpuSubPicture& s = slot.subs[1];
  EXPECT_EQ((std::vector<int32_t>{s.frame, s.x, s.y, s.alpha, s.zoom, s.rotation}),
            (std::vector<int32_t>{2, 6, 42, 77, -30000, 0}));
}

TEST(ManpuInterpreter, TablesRepeatStayOrSwing) {
  auto reads = [](std::vector<int32_t> values, int32_t loop_back, int n) {
    ManpuSlot slot;
    ManpuTable& t = slot.tables[0];
    for (size_t k = 0; k < values.size(); ++k) t.values[k] = values[k];
    t.length = int32_t(values.size());
    t.loop_back = loop_back;
    std::vector<int32_t> out;
    for (int k = 0; k < n; ++k) out.push_back(read_table(slot, 0));
    return out;
  };
  // After the end, reading resumes at loop_back: index 0 repeats the table and index 2 stays on
  // the last value. An empty table reads 0.
  EXPECT_EQ(reads({1, 2, 3}, 0, 5), (std::vector<int32_t>{1, 2, 3, 1, 2}));
  EXPECT_EQ(reads({1, 2, 3}, 2, 5), (std::vector<int32_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(reads({}, 0, 2), (std::vector<int32_t>{0, 0}));
}

TEST(ManpuInterpreter, HoldLetsTheScriptGoAndShakeAndSoundReachOutside) {
  ManpuSlot slot;
  slot.sounds = {"SE_A", "SE_B"};
  compile_line(slot, "Q1,S2,S3,S0,Q0,Q7,H", [] { FAIL(); });
  end_code(slot);
  slot.state = kManpuRunning;
  int32_t object_mode = 2;
  std::vector<std::string> events;
  const Outside outside{object_mode,
                        [&events](bool on) { events.push_back(on ? "shake" : "calm"); },
                        [&events](const std::string& name) { events.push_back(name); }};
  // H ends the turn, holds the slot and sets object_mode to 0, which lets the script go on.
  EXPECT_EQ(update_slot(slot, outside), kTurnEnded);
  // Q1 starts the shake and Q0 calms it; Q7 gives no event. S2 plays sounds[1], SE_B, while S3 and
  // S0 play nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"shake", "SE_B", "calm"}));
  EXPECT_EQ(object_mode, 0);
  EXPECT_EQ(slot.state, kManpuHeld);
}

}  // namespace
}  // namespace zefr::manpu
