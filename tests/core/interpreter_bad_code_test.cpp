// Compiled code that lies about itself: every case stops the script scene with a diagnostic
// and touches nothing outside the slot.
#include <gtest/gtest.h>

#include "core/interpreter_fixture.h"
#include "state/script_slots.h"

namespace zefr::testing {
namespace {

// One malformed script. `labels` fills the label position table, and `message_start` must be the
// prefix of the last diagnostic.
struct BadCode {
  std::string title;
  std::vector<uint8_t> code;  // records as stored, without the closing zero byte
  std::vector<uint16_t> labels;
  std::string message_start;
};

// A record: line 0, length byte, body.
std::vector<uint8_t> rec(std::vector<uint8_t> body, int length = -1) {
  // Two zero bytes, then the length byte. The `length` override lets a record claim more bytes
  // than its body holds, as with the 200 claimed for a 7-byte body. The uint8_t cast keeps only
  // the low byte of lengths above 255.
  std::vector<uint8_t> out{0, 0, uint8_t(length < 0 ? body.size() : size_t(length))};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Concatenates records in order, with no separators.
std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const std::vector<uint8_t> kIfFalse = rec({29, 235, 1, 245, 235, 2, 255});  // IF 1=2

// The test appends the closing zero to each row, so a row fails only through its own bytes or
// tables.
const BadCode kBadCodes[] = {
    {"length past the code end",
     rec({6, 0, 1, 245, 235, 1, 255}, 200),
     {},
     "record runs past the code end"},
    {"operand past the code end", rec({28}), {}, "record runs past the code end"},
    {"expression without its end", {0, 0, 3, 6, 0, 1}, {}, "script runs past its end"},
    {"block end outside the code",
     join({kIfFalse, rec({8, 1, 0xFF, 0xF0})}),
     {},
     "jump to 61695 outside the code"},
    {"loop back outside the code",
     join({rec({8, 2, 20, 0}), rec({9, 2, 0x30, 0x75})}),
     {},
     "jump to 30000 outside the code"},
    {"label position outside the code",
     join({rec({28, 0, 0})}),
     {9000},
     "jump to 9000 outside the code"},
    {"label index past the label table", rec({7, 5}), {}, "label index outside the label table"},
    {"string index past the string table",
     rec({1, 9, 0}),
     {},
     "string index 9 outside the string table"},
    {"unknown opcode", rec({200}), {}, "unknown opcode 200"},
    {"choice item position that holds no item",
     rec({42, 1, 0, 0, 0, 0}),
     {},
     "choice item position does not hold an item"},
    {"choice block with too many items",
     rec({42, 31}),
     {},
     "choice block with more items than a menu can offer"},
    {"code without an end", rec({6, 0, 1, 245, 235, 1, 255}), {}, "script runs past its end"},
};

class BadCodeTest : public EngineFixture, public ::testing::WithParamInterface<BadCode> {};

TEST_P(BadCodeTest, StopsTheScriptSceneWithADiagnostic) {
  const BadCode& c = GetParam();
  CompiledScript script;
  script.code = c.code;
  // This is the closing zero byte the rows leave out.
  script.code.push_back(0);
  // The string table has a single entry, so any string index above 0 is outside it.
  script.strings = {"L0"};
  script.label_positions = c.labels;
  // Each label position gets a name "L0", "L1", and so on, so the name table and the position
  // table have the same size.
  for (size_t k = 0; k < c.labels.size(); ++k)
    script.label_names.push_back("L" + std::to_string(k));
  fill_slot(engine().slots.slot[0], script, "BAD");
  engine().slots.slot[0].position = 0;
  engine().modes.scene = kSceneScript;

  // At most 20 steps. The loop stops once the scene leaves the script scene, so the diagnostic
  // checked is the one that stopped it.
  for (int n = 0; n < 20 && engine().modes.scene == kSceneScript; ++n) interpreter_step(engine());

  EXPECT_EQ(engine().modes.scene, kSceneStopped);
  ASSERT_FALSE(engine().diagnostics.entries().empty());
  const Diagnostic& last = engine().diagnostics.entries().back();
  EXPECT_EQ(last.kind, DiagnosticKind::kRuntime);
  EXPECT_EQ(last.source, "BAD");
  // `rfind` from position 0 returning 0 means the message begins with the expected prefix.
  EXPECT_EQ(last.message.rfind(c.message_start, 0), 0u) << c.title << ": " << last.message;
}

INSTANTIATE_TEST_SUITE_P(Records, BadCodeTest, ::testing::ValuesIn(kBadCodes),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using BadCallTest = EngineFixture;

// MAIN is compiled only so V1 exists. The slot is then overwritten with a block end that has no
// open block, followed by an assignment.
TEST_F(BadCallTest, ABlockEndWithoutAnOpenBlockStopsTheGame) {
  start({{"MAIN", "!V1=1"}});
  CompiledScript script;
  script.code = join({rec({9, 1, 0, 0}), rec({6, 0, 1, 245, 235, 1, 255})});
  script.code.push_back(0);
  fill_slot(engine().slots.slot[0], script, "BAD");
  engine().slots.slot[0].position = 0;
  interpreter_step(engine());
  EXPECT_EQ(engine().modes.scene, kSceneStopped);
  EXPECT_EQ(messages().back(), "ブロックネストエラー。停止します。");
  // V1 stays 0, so the record after the bad block end never ran.
  EXPECT_EQ(var("V1"), 0);
}

// A missing label in GO and in CHAIN each add the same label message, and execution goes on in
// both cases. The END of OTHER at the top level then adds the return-nesting message.
TEST_F(BadCallTest, AMissingLabelOfAJumpStartsTheScriptAndGoOnAfterGo) {
  start({{"MAIN", "@GO NOWHERE\n!V1=1\n@CHAIN OTHER:NOWHERE"}, {"OTHER", "!V2=V1"}});
  run_to_end();
  EXPECT_EQ(var("V1"), 1);
  EXPECT_EQ(var("V2"), 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"ラベル:NOWHERE", "ラベル:NOWHERE",
                                                  "ネストエラーでリターンできない"}));
}

// An empty record is stepped over and the assignment after it still runs, leaving V1 at 4.
TEST_F(BadCallTest, AnEmptyRecordIsPassedOver) {
  CompiledScript script;
  script.code = join({rec({}), rec({6, 0, 1, 245, 235, 4, 255}), rec({31})});
  script.code.push_back(0);
  fill_slot(engine().slots.slot[0], script, "EMPTY");
  engine().slots.slot[0].position = 0;
  engine().modes.scene = kSceneScript;
  run_to_end();
  EXPECT_EQ(var("V1"), 4);
}

}  // namespace
}  // namespace zefr::testing
