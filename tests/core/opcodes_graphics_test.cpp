// The graphics commands as the interpreter runs them: how each ends the step, and the operands
// whose reading is the binding's own (line-up names, object references, signed values).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/opcodes.h"
#include "interpreter_fixture.h"
#include "script/command_table.h"

namespace zefr::testing {
namespace {

class GraphicsOpcodes : public EngineFixture {
 protected:
  // Runs the script's first record; its step result.
  int first_step(const std::string& line) {
    start({{"T", line + "\n"}});
    return interpreter_step(engine());
  }
};

struct EndingCase {
  const char* line;
  int result;
  int extra_steps;
};

// Transitions that hold the script stop the step; commands meant to follow each other at
// once grant one step beyond the budget.
TEST_F(GraphicsOpcodes, EachCommandEndsTheStepAsItsRowSays) {
  const EndingCase cases[] = {
      {"@BG SF00,0", kStepGoOn, 0},
      {"@BG SF00,2", kStepStop, 0},
      {"@BGKEEP SF00", kStepStop, 0},
      {"@OVR S00F8,0", kStepGoOn, 0},
      {"@UPDATE 0", kStepStop, 0},
      {"@OBJ_SET 0,SF00,1,2,3", kStepGoOn, 1},
      {"@OBJ_DEL 255", kStepGoOn, 1},
      {"@DEL_CHAR 1", kStepGoOn, 1},
      {"@TRANS_SPR 0,128", kStepGoOn, 1},
      {"@ZOOM_SPR 0,50,0", kStepGoOn, 1},
      {"@POS_SPR 0,10,20,0", kStepGoOn, 1},
      {"@BGZOOM 1500,0,400,300", kStepGoOn, 1},
      {"@BGZOOM 1500,320,400,300", kStepGoOn, 0},
      {"@IN_SPR 0,0,10,0", kStepStop, 0},
      {"@CLRS 0", kStepGoOn, 0},
      {"@MAKE_MASK 3", kStepGoOn, 0},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.line);
    start_kit({});
    EXPECT_EQ(first_step(c.line), c.result);
    EXPECT_EQ(engine().modes.extra_steps, c.extra_steps);
  }
}

TEST_F(GraphicsOpcodes, APictureFadeHoldsTheScriptExceptWhileSkipping) {
  EXPECT_EQ(first_step("@MFADE 500,SF00"), kStepStop);
  EXPECT_EQ(engine().modes.busy, 2);
  start_kit({});
  engine().modes.skip_mode = 1;
  EXPECT_EQ(first_step("@MFADE 500,SF00"), kStepGoOn);
  EXPECT_EQ(engine().modes.busy, 0);
}

// "-" keeps the name a place had; a sixth name has no place and is dropped.
TEST_F(GraphicsOpcodes, LineUpNamesFillThePlacesInOrder) {
  start({{"T", "@SPR A,B,C,0\n@SPR X,-,,0\n@SPR A,B,C,D,E,F\n"}});
  interpreter_step(engine());
  interpreter_step(engine());
  const auto& sprites = engine().layers.sprites;
  EXPECT_EQ(engine().layers.sprite_count, 3);
  EXPECT_EQ(sprites[0].name, "X");
  EXPECT_EQ(sprites[1].name, "B");
  EXPECT_EQ(sprites[2].name, "");
  interpreter_step(engine());
  EXPECT_EQ(engine().layers.sprite_count, 5);
  EXPECT_EQ(sprites[4].name, "E");
  EXPECT_EQ(sprites[5].name, "");
}

// OBJ reads references: the object's number and its fields may come from variables.
TEST_F(GraphicsOpcodes, ObjectFieldsComeFromReferences) {
  start({{"T", "!V1=2\n!V2=-7\n@OBJ V1,V2,30,40\n"}});
  for (int i = 0; i < 3; ++i) interpreter_step(engine());
  const auto& s = engine().vars.s;
  EXPECT_EQ(s[200 + 8 * 2 + 1], -7);
  EXPECT_EQ(s[200 + 8 * 2 + 2], 30);
  EXPECT_EQ(s[200 + 8 * 2 + 3], 40);
  EXPECT_EQ(s[200 + 8 * 2 + 4], 0);
}

// Line-up values are signed; an empty item keeps the value it had.
TEST_F(GraphicsOpcodes, LineUpParametersAreSignedAndEmptyItemsKeepTheirValue) {
  start({{"T", "@SET_SPR Y,10,-20\n@SET_SPR Y,,-5\n@SET_SPR A,100\n"}});
  for (int i = 0; i < 3; ++i) interpreter_step(engine());
  const auto& s = engine().vars.s;
  EXPECT_EQ(s[56], 10);  // two sprites: entries 1 and 2 of the y table
  EXPECT_EQ(s[57], -5);
  EXPECT_EQ(s[170], 100);
}

// SHAKE's kind is stored one higher; busy holds the script until the shake dies down.
TEST_F(GraphicsOpcodes, ShakeHoldsTheScriptThroughBusy) {
  EXPECT_EQ(first_step("@SHAKE 1,5,100"), kStepGoOn);
  EXPECT_EQ(engine().modes.busy, 1);
  EXPECT_EQ(engine().layers.shake.kind, 2);
  EXPECT_EQ(engine().layers.shake.amplitude, 5);
  EXPECT_EQ(engine().layers.shake.counter, 10);
}

TEST_F(GraphicsOpcodes, EveryGraphicsCommandIsBound) {
  for (const char* keyword :
       {"BG",   "GRA",      "BGKEEP",    "SPR",      "CLRS",    "CLRB",    "SHAKE",     "MASK",
        "OVR",  "OBJ_SET",  "OBJ_DEL",   "OBJ_IN",   "OBJ_OUT", "OBJ_MOV", "MAKE_MASK", "FACE",
        "OBJ",  "SCROLL",   "UPDATE",    "IN_SPR",   "OUT_SPR", "MOV_SPR", "POS_SPR",   "MFADE",
        "CHAR", "DEL_CHAR", "TRANS_SPR", "ZOOM_SPR", "BGZOOM",  "SET_SPR"}) {
    const CommandInfo* row = find_command(std::string(keyword) + " ");
    ASSERT_NE(row, nullptr) << keyword;
    EXPECT_TRUE(opcode_built(row->opcode)) << keyword;
  }
}

// The unbuilt report follows the bindings: a bound command leaves it, an unbound one stays,
// and each name appears as the scenario writes it.
TEST(UnbuiltCommands, ListsExactlyTheUnboundRows) {
  const std::vector<std::string_view> unbuilt = unbuilt_commands();
  const auto listed = [&](std::string_view name) {
    return std::find(unbuilt.begin(), unbuilt.end(), name) != unbuilt.end();
  };
  EXPECT_FALSE(listed("BG"));
  EXPECT_FALSE(listed("TEXT"));
  EXPECT_FALSE(listed("EXITGAME"));
  for (std::string_view name : unbuilt) {
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(name.ends_with(' ')) << name;
  }
}

}  // namespace
}  // namespace zefr::testing
