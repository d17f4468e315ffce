// Every command line of the command table, run through the interpreter: a command that does
// not change the flow must read exactly its own operands, so the script resumes at the next
// line. A handler that leaves an operand behind (or reads past its record) is caught here.
// Then what the developer commands and BRING keep.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/interpreter_fixture.h"
#include "script/command_cases.h"
#include "script/compiled_file.h"
#include "state/system_values.h"

namespace zefr::testing {
namespace {

// Jumps, calls, blocks and endings: where they go on is their job, tested with the flow.
const std::set<int> kFlowOpcodes = {26, 27, 28, 29, 30, 31, 32, 33, 34, 41, 42, 52, 67, 107, 108};

class EveryCommandTest : public EngineFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EveryCommandTest, GoesOnToTheNextLine) {
  const CommandCase& c = GetParam();
  start({{"MAIN", std::string(c.line) + "\n!V1=77\n"}});
  const ScriptSlot& slot = engine().slots.slot[0];
  const std::optional<LineRecord> command = record_at(slot.loaded_code(), slot.position);
  ASSERT_TRUE(command);
  ASSERT_EQ(command->body[0], c.body.front()) << "the first record is the command";

  interpreter_step(engine());
  EXPECT_EQ(slot.position, command->next) << "the command reads exactly its operands";
  EXPECT_NE(engine().modes.scene, kSceneStopped) << ::testing::PrintToString(messages());

  // The next line runs once whatever the command set up lets the script go on.
  engine().modes.scene = kSceneScript;
  engine().modes.wait_kind = kWaitNone;
  engine().modes.busy = 0;
  engine().modes.object_mode = 0;
  engine().modes.window_fade = 0;
  engine().vars.s[kSvSubScript] = 0;
  for (int n = 0; n < 4 && var("V1") != 77; ++n) interpreter_step(engine());
  EXPECT_EQ(var("V1"), 77);
}

// DBG_MODE and WATCH keep their values for the developer; BRING gives the line-up depths.
class StoredValuesTest : public EngineFixture {};

TEST_F(StoredValuesTest, DeveloperCommandsAndDepthsAreKept) {
  start({{"MAIN", "@DBG_MODE 3\n@WATCH ON\n@WATCH 2,V12\n@BRING SLOW,1,,2\n"}});
  run_to_end();
  const DevLog& log = engine().devlog;
  EXPECT_EQ(log.developer_flag, 3);
  EXPECT_TRUE(log.watch_on);
  EXPECT_EQ(log.watch[2], uint32_t(operand_reference("V12")) + 1);
  EXPECT_EQ(log.watch[3], 0u);
  EXPECT_EQ(engine().layers.depth_speed, 2);
  EXPECT_EQ(engine().vars.s[52], 1) << "BRING stops at the first empty level";
  EXPECT_EQ(engine().layers.sprites[0].depth_zoom, 256 + 64);
  EXPECT_EQ(engine().layers.sprites[1].depth_zoom, 256);
}

std::vector<CommandCase> non_flow_commands() {
  std::vector<CommandCase> cases;
  for (const CommandCase& c : kCommandCases)
    if (!kFlowOpcodes.contains(c.body.front())) cases.push_back(c);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommandTest, ::testing::ValuesIn(non_flow_commands()));

}  // namespace
}  // namespace zefr::testing
