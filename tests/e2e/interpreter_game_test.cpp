// The interpreter in a game built by the toolkit and played by `zefr --headless` with clicks
// from an events file: variables set, a counted loop, a call into a second script, a DICT line
// stepped over, waits for clicks and the end of the scenario, all read back from the state
// dump. A run with too few clicks stops at the wait that has no click yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

// Line by line, so the waits can be found in the listing: lines 9 and 11 wait for a click.
constexpr const char* kStart =
    "!V1=0\n"       // 1
    "@LOOP V1<5\n"  // 2
    "{\n"           // 3
    "!V1=V1+1\n"    // 4
    "!V2=V2+V1\n"   // 5
    "}\n"           // 6
    "@CALL SUB\n"   // 7
    "!V4=V3*2\n"    // 8
    "@CLICK\n"      // 9
    "!V5=1\n"       // 10
    "@CLICK\n"      // 11
    "!V6=V5+V4\n"   // 12
    "@DICT 1\n"     // 13: its number is stepped over
    "!V8=V6+1\n"    // 14
    "@END\n"        // 15
    "!V7=1\n";      // 16: never reached
constexpr const char* kSub = "!V3=V2+100\n@RETURN\n!V3=0\n";

using StateDump = std::map<std::string, std::string>;

// A variable of the dump, which lists only those that are not 0.
std::string variable(const StateDump& state, const std::string& name) {
  const auto found = state.find(name);
  return found == state.end() ? "0" : found->second;
}

class InterpreterGame : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSources sources;
    sources.scripts["_start"] = kStart;
    sources.scripts["sub"] = kSub;
    ASSERT_EQ(game_.build(sources), "");
  }

  // Plays 40 frames with the events given; the state dump.
  StateDump play(const std::string& events) {
    RunOptions options;
    options.frames = 40;
    options.events = events;
    return game_.play_for_state(options);
  }

  // Where the main slot stands after the record of source line `line` (1-based): the offset
  // of the next record in the toolkit's listing of the compiled _start.
  std::string position_after_line(int line) {
    const std::string listing = disassemble();
    for (const std::string& row : lines_of(listing)) {
      int offset = 0, row_line = 0;
      if (std::sscanf(row.c_str(), "%x %d", &offset, &row_line) == 2 && row_line > line)
        return "_start:" + std::to_string(offset);
    }
    ADD_FAILURE() << "no record after line " << line << " in\n" << listing;
    return {};
  }

  std::string disassemble() {
    const fs::path out = game_.home() / "listing.txt";
    const std::string command = std::string("'") + ZEFR_BIN_DIR + "/zfr' disasm '" +
                                (game_.game_dir() / "zr_scr.zfr").string() + "' _START >'" +
                                out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(out);
    return read_file(out);
  }

  TestGame game_{"interpreter"};
};

TEST_F(InterpreterGame, RunsLoopsCallsAndWaitsToTheEndWithEnoughClicks) {
  const auto state = play("5 click 100 100\n10 click 100 100\n");
  EXPECT_EQ(state.at("V1"), "5");
  EXPECT_EQ(state.at("V2"), "15");  // 1 + 2 + 3 + 4 + 5
  EXPECT_EQ(state.at("V3"), "115");
  EXPECT_EQ(state.at("V4"), "230");
  EXPECT_EQ(state.at("V5"), "1");
  EXPECT_EQ(state.at("V6"), "231");
  EXPECT_EQ(state.at("V8"), "232");
  EXPECT_EQ(variable(state, "V7"), "0");
  EXPECT_EQ(variable(state, "S800"), "0");  // back at the top call level
  // END at the top level ends the scenario: nothing runs any more.
  EXPECT_EQ(state.at("scene"), "0");
  EXPECT_EQ(state.at("wait_kind"), "0");
}

TEST_F(InterpreterGame, TooFewClicksStopAtTheWaitThatHasNone) {
  const auto state = play("5 click 100 100\n");
  EXPECT_EQ(state.at("V4"), "230");
  EXPECT_EQ(state.at("V5"), "1");
  EXPECT_EQ(variable(state, "V6"), "0");
  EXPECT_EQ(state.at("scene"), "1");
  EXPECT_EQ(state.at("wait_kind"), "2");
  EXPECT_EQ(state.at("position"), position_after_line(11));
}

TEST_F(InterpreterGame, WithoutClicksTheFirstWaitHolds) {
  const auto state = play("");
  EXPECT_EQ(state.at("V4"), "230");
  EXPECT_EQ(variable(state, "V5"), "0");
  EXPECT_EQ(state.at("wait_kind"), "2");
  EXPECT_EQ(state.at("position"), position_after_line(9));
}

// A click above the game screen is not a click on the text.
TEST_F(InterpreterGame, AClickAboveTheGameScreenDoesNotEndTheWait) {
  const auto state = play("5 click 100 -5\n");
  EXPECT_EQ(variable(state, "V5"), "0");
  EXPECT_EQ(state.at("position"), position_after_line(9));
}

// A script that is missing, or whose bytes in the archive are damaged, is named on stderr with
// the reason, and the headless run that met it exits non-zero.
TEST(ScriptFailures, AMissingOrDamagedScriptIsToldAndFailsTheRun) {
  struct Case {
    const char* what;
    bool damage;
    const char* told;
  };
  const Case cases[] = {
      {"missing", false, "zefr: script NOPE cannot be loaded: no archive holds the script NOPE"},
      {"damaged", true, "zefr: script NOPE cannot be loaded: NOPE: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game("script_failure");
    GameSources sources;
    sources.scripts["_start"] = "!V1=1\n@JMP NOPE\n!V2=1\n";
    if (c.damage) sources.scripts["nope"] = "!V3=1\n";
    ASSERT_EQ(game.build(sources), "");
    if (c.damage) {
      // The listing gives the entry's offset and size; its compiled header is overwritten.
      const fs::path listing = game.home() / "list.txt";
      const std::string command = std::string("'") + ZEFR_BIN_DIR + "/zfr' list '" +
                                  (game.game_dir() / "zr_scr.zfr").string() + "' >'" +
                                  listing.string() + "'";
      ASSERT_EQ(std::system(command.c_str()), 0);
      long offset = -1, size = 0;
      for (const std::string& row : lines_of(read_file(listing)))
        if (row.rfind("NOPE\t", 0) == 0) std::sscanf(row.c_str() + 5, "%ld\t%ld", &offset, &size);
      ASSERT_GT(size, 8);
      std::FILE* f = std::fopen((game.game_dir() / "zr_scr.zfr").c_str(), "r+b");
      ASSERT_NE(f, nullptr);
      std::fseek(f, offset, SEEK_SET);
      for (int i = 0; i < 8; ++i) std::fputc(0xEE, f);
      std::fclose(f);
    }
    RunOptions options;
    options.frames = 10;
    options.dump_state = true;
    const RunResult result = game.run(options);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(c.told), std::string::npos) << result.err;
    const StateDump state = read_state_dump(game.dump_path());
    EXPECT_EQ(state.at("V1"), "1");
    EXPECT_EQ(variable(state, "V3"), "0");
  }
}

}  // namespace
}  // namespace zefr::e2e
