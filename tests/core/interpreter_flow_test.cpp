// Control flow of small compiled scripts: calls and returns, the call-stack limit, labels,
// IF/ELSE, LOOP, one-line IF, CHAIN and JMP, choice blocks and CALL2.
#include <gtest/gtest.h>

#include "core/interpreter_fixture.h"

namespace zefr::testing {
namespace {

// One control-flow scenario. The first script starts, and each listed variable is checked after
// the run.
struct FlowCase {
  std::string title;
  std::vector<Source> scripts;
  std::vector<std::pair<std::string, int32_t>> expected;
};

class FlowTest : public EngineFixture, public ::testing::WithParamInterface<FlowCase> {};

// run_to_end clicks through every wait, so only the script's own flow decides the variables.
TEST_P(FlowTest, RunsToTheExpectedVariables) {
  const FlowCase& c = GetParam();
  start(c.scripts);
  run_to_end();
  EXPECT_EQ(engine().modes.scene, kSceneStopped) << "the top-level script ends the game";
  for (const auto& [name, value] : c.expected) EXPECT_EQ(var(name), value) << name;
}

// Variables a row never assigns stay 0. S800 is the call depth, which is 1 right after a CALL in
// the test below. S801 and S852 read 0 once their SELECT or CALL2 has finished.
const FlowCase kFlowCases[] = {
    {"call and return",
     {{"MAIN", "!V1=1\n@CALL SUB\n!V3=V2+1"}, {"SUB", "!V2=5\n@RETURN\n!V2=99"}},
     {{"V1", 1}, {"V2", 5}, {"V3", 6}, {"S800", 0}}},
    {"call to a label",
     {{"MAIN", "@CALL SUB:two\n!V3=V2"}, {"SUB", "!V2=1\n:TWO\n!V2=V2+2"}},
     {{"V2", 2}, {"V3", 2}}},
    {"GO finds labels regardless of case",
     {{"MAIN", "@GO later\n!V1=1\n:LATER\n!V2=2"}},
     {{"V1", 0}, {"V2", 2}}},
    {"false IF skips only the next command",
     {{"MAIN", "@IF V1=1\n!V2=1\n!V3=1"}},
     {{"V2", 0}, {"V3", 1}}},
    {"IF block runs, ELSE block skipped",
     {{"MAIN", "!V1=1\n@IF V1=1\n{\n!V2=1\n}\n@ELSE\n{\n!V2=2\n}\n!V3=1"}},
     {{"V2", 1}, {"V3", 1}}},
    {"IF block skipped, ELSE block runs",
     {{"MAIN", "@IF V1=1\n{\n!V2=1\n}\n@ELSE\n{\n!V2=2\n}\n!V3=1"}},
     {{"V2", 2}, {"V3", 1}}},
    {"ELSE after a one-line IF is skipped",
     {{"MAIN", "@IF V1=1 !V2=1\n@ELSE\n{\n!V2=2\n}\n!V3=1"}},
     {{"V2", 0}, {"V3", 1}}},
    {"LOOP with a condition runs three times",
     {{"MAIN", "@LOOP V2<3\n{\n!V2=V2+1\n!V3=V3+1\n}\n!V4=1"}},
     {{"V2", 3}, {"V3", 3}, {"V4", 1}}},
    {"LOOP without a condition left by GO",
     {{"MAIN", "@LOOP\n{\n!V2=V2+1\n@IF V2=5 @GO OUT\n}\n:OUT\n!V3=V2"}},
     {{"V2", 5}, {"V3", 5}}},
    {"one-line IF with GO",
     {{"MAIN", "@IF V1=0 @GO SKIP\n!V2=1\n:SKIP\n!V3=1"}},
     {{"V2", 0}, {"V3", 1}}},
    {"CHAIN to a label",
     {{"MAIN", "@CHAIN OTHER:second\n!V9=1"}, {"OTHER", ":FIRST\n!V1=1\n:SECOND\n!V2=2"}},
     {{"V1", 0}, {"V2", 2}, {"V9", 0}}},
    {"JMP to a script",
     {{"MAIN", "@JMP OTHER\n!V9=1"}, {"OTHER", "!V1=1"}},
     {{"V1", 1}, {"V9", 0}}},
    {"missing script: execution goes on", {{"MAIN", "@JMP NOWHERE\n!V9=1"}}, {{"V9", 1}}},
    {"SELECT with a preselection runs that branch",
     {{"MAIN", "!V5=2\n@SELECT V5\n{\n<One\n!V1=1\n<Two\n!V1=2\n}\n!V2=V1"}},
     {{"V1", 2}, {"V2", 2}, {"S801", 0}}},
    {"SELECT with nothing to offer goes on after the block",
     {{"MAIN", "@SELECT\n{\n<(V9=1)a\n!V1=1\n}\n!V2=9"}},
     {{"V1", 0}, {"V2", 9}, {"S801", 0}}},
    {"SELECT with nothing but a cancel item takes it",
     {{"MAIN", "@SELECT\n{\n<(V9=1)a\n!V1=1\n<CANCEL\n!V1=5\n}\n!V2=V1"}},
     {{"V1", 5}, {"V2", 5}, {"S801", 0}}},
    {"SWITCH with no true item goes on after the block",
     {{"MAIN", "@SWITCH\n{\n<(V1=1)a\n!V2=1\n}\n!V3=1"}},
     {{"V2", 0}, {"V3", 1}}},
    {"SWITCH runs the first true item and leaves at the next item",
     {{"MAIN", "!V1=2\n@SWITCH\n{\n<(V1=1)a\n!V2=1\n<(V1=2)b\n!V2=2\n<c\n!V2=3\n}\n!V3=V2"}},
     {{"V2", 2}, {"V3", 2}}},
    {"CJMP selector 1 runs the second item",
     {{"MAIN", "!V3=1\n@CJMP V3\n{\n<a\n!V1=1\n<b\n!V1=2\n}\n!V2=9"}},
     {{"V1", 2}, {"V2", 9}}},
    {"CJMP selector past the items goes on after the block",
     {{"MAIN", "!V3=7\n@CJMP V3\n{\n<a\n!V1=1\n}\n!V2=9"}},
     {{"V1", 0}, {"V2", 9}}},
    {"CALL2 runs in slot 1 and returns after it",
     {{"MAIN", "!V1=1\n@CALL2 SUB\n!V3=V2"}, {"SUB", "!V2=7"}},
     {{"V2", 7}, {"V3", 7}, {"S852", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, FlowTest, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using CallStackTest = EngineFixture;

// R calls itself. V1 counts levels, and V2 records S800 whenever V1 exceeds it. Trace: levels 1 to
// 11 run, and the twelfth CALL is refused, so V1 = 11 and V2 = 10. Each level then runs its last
// line, so V3 = 11, and the depth returns to 0.
TEST_F(CallStackTest, TheEleventhNestedCallIsRejected) {
  start({{"R", "!V1=V1+1\n@IF V1>S800 !V2=S800\n@CALL R\n!V3=V3+1"}});
  run_to_end();
  EXPECT_EQ(var("V1"), 11);  // the top level and ten nested calls
  EXPECT_EQ(var("V2"), 10);  // the deepest level reached
  EXPECT_EQ(var("V3"), 11);  // every level went on after its CALL
  EXPECT_EQ(engine().run.calls.level, 0);
  EXPECT_NE(std::find(messages().begin(), messages().end(), "コールのネストが深すぎる(R)"),
            messages().end());
}

// A CALL step returns kStepGoOn, sets the depth to 1 and loads SUB into slot 0. END in SUB returns
// kStepStop and restores MAIN, so the next step runs `!V1=1`.
TEST_F(CallStackTest, EndInACalledScriptReturnsAfterTheCall) {
  start({{"MAIN", "@CALL SUB\n!V1=1"}, {"SUB", "@END"}});
  EXPECT_EQ(interpreter_step(engine()), kStepGoOn);  // CALL
  EXPECT_EQ(engine().slots.slot[0].name, "SUB");
  EXPECT_EQ(engine().vars.s[800], 1);
  EXPECT_EQ(interpreter_step(engine()), kStepStop);  // END returns and ends the frame
  EXPECT_EQ(engine().slots.slot[0].name, "MAIN");
  interpreter_step(engine());
  EXPECT_EQ(var("V1"), 1);
}

// The log gets one entry per load into slot 0. The CALL writes the chain as MAIN, the separator
// bytes, then SUB, and the return writes MAIN alone.
TEST_F(CallStackTest, EveryLoadIntoTheMainSlotWritesTheCallChain) {
  engine().devlog.sequence_log_on = true;
  start({{"MAIN", "@CALL SUB"}, {"SUB", "!V1=1"}});
  run_to_end();
  EXPECT_EQ(engine().devlog.sequence_log,
            (std::vector<std::string>{"MAIN", "MAIN\x81\xA8SUB", "MAIN"}));
}

TEST_F(CallStackTest, EndAtTheTopLevelStopsTheScriptScene) {
  start({{"MAIN", "@END\n!V1=1"}});
  // The frame's stepping loop, which goes on while steps return 0, ends at the END.
  engine().timing.frame_start = engine().kit.now_ms();
  run_interpreter_loop(engine());
  EXPECT_EQ(engine().modes.scene, kSceneStopped);
  EXPECT_EQ(var("V1"), 0);
  // END at the top level has nothing to return to. The return-nesting message is the only
  // diagnostic, and V1 stays 0 because the next line never runs.
  EXPECT_EQ(messages(), std::vector<std::string>{"ネストエラーでリターンできない"});
}

using StepTest = EngineFixture;

// Trace: the first step runs `!S10=1` and stops. The second step runs only `!V1=1` and stops, so
// V1 is 1, not 2.
TEST_F(StepTest, OneCommandPerFrameWhenSystemValue10IsSet) {
  start({{"MAIN", "!S10=1\n!V1=1\n!V1=2"}});
  EXPECT_EQ(interpreter_step(engine()), kStepStop);
  EXPECT_EQ(interpreter_step(engine()), kStepStop);
  EXPECT_EQ(var("V1"), 1);
}

TEST_F(StepTest, WaitsBusyAndPanelsHoldTheScript) {
  start({{"MAIN", "!V1=1"}});
  struct Hold {
    const char* what;
    void (*set)(Engine&);
  };
  const Hold holds[] = {
      {"a wait", [](Engine& e) { e.modes.wait_kind = kWaitClick; }},
      {"busy", [](Engine& e) { e.modes.busy = 3; }},
      {"object mode", [](Engine& e) { e.modes.object_mode = 1; }},
      {"open system menu", [](Engine& e) { e.modes.system_menu_state = kSystemMenuOpen; }},
  };
  for (const Hold& hold : holds) {
    // Modes are reset before each hold so that only one hold is active at a time.
    engine().modes = Modes{};
    engine().modes.scene = kSceneScript;
    hold.set(engine());
    EXPECT_EQ(interpreter_step(engine()), kStepStop) << hold.what;
    EXPECT_EQ(var("V1"), 0) << hold.what;
  }
  engine().modes = Modes{};
  engine().modes.busy = 3;
  // With system value 12 set, busy 3 no longer holds the script, and `!V1=1` runs.
  engine().vars.s[12] = 1;  // busy 3 does not hold the script under this rule
  interpreter_step(engine());
  EXPECT_EQ(var("V1"), 1);
}

// SLEEP sets a countdown of 1000 ms. With skip mode on, the second SLEEP leaves the countdown at
// 0.
TEST_F(StepTest, SleepSetsTheCountdownUnlessSkipping) {
  start({{"MAIN", "@SLEEP 1000\n@SLEEP 500"}});
  EXPECT_EQ(interpreter_step(engine()), kStepStop);
  EXPECT_EQ(engine().modes.sleep_countdown, 1000);
  engine().modes.sleep_countdown = 0;
  engine().modes.skip_mode = 1;
  EXPECT_EQ(interpreter_step(engine()), kStepStop);
  EXPECT_EQ(engine().modes.sleep_countdown, 0);
}

// A SELECT without a preselection offers the menu and yields. Only "One" is shown, and the hidden
// item is not visible. CANCEL is not listed, though its position is kept. The frame ends with a
// yield request and S801 set to 1.
TEST_F(StepTest, ASelectWithoutPreselectionOffersTheMenuAndYields) {
  start({{"MAIN", "@SELECT\n{\n<One\n!V1=1\n<(V9=1)Hidden\n<Cancel\n!V1=3\n}"}});
  EXPECT_EQ(interpreter_step(engine()), kStepStop);
  const ChoiceTable& table = engine().run.choices[1];
  EXPECT_EQ(table.shown, 1);
  EXPECT_EQ(table.text[0], "One");
  EXPECT_EQ(engine().run.item_visible[0], 1);
  EXPECT_EQ(engine().run.item_visible[1], 0);
  EXPECT_EQ(engine().run.item_visible[2], 0);  // CANCEL is not listed
  EXPECT_NE(engine().run.cancel_position, 0u);
  EXPECT_EQ(engine().modes.yield_request, 1);
  EXPECT_EQ(engine().vars.s[801], 1);
}

}  // namespace
}  // namespace zefr::testing
