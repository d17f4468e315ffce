// Choice menus as a player meets them: a SELECT waits for the player, a click on a plate runs
// that item's branch and no other, a right click takes the cancel branch when there is one,
// and the menu with a hovered plate looks as it should. The branch taken is read back from
// the state dump; frames are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

// 800 x 600; plates 400 x 40 centred at y 300 with 20 between them, so three plates lie at
// x 200..600 and y 210, 270 and 330; the window (hidden here) at y 420.
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_14 = 1\n"
                            "param_16 = 24\n"
                            "param_24 = 420\n"
                            "param_193 = 300\n"
                            "param_195 = 20\n";

// Texts white, hovered texts yellow.
constexpr const char* kColours = "!S32=$FFFFFFFF\n!S33=$FFFFE040\n";

// Three items, each branch setting V1; the branches meet again after the block.
constexpr const char* kThree =
    "@SELECT\n{\n<One\n!V1=1\n<Two\n!V1=2\n<Three\n!V1=3\n}\n!V2=V1+10\n@CLICK\n!V3=1\n";
constexpr const char* kWithCancel =
    "@SELECT\n{\n<One\n!V1=1\n<Two\n!V1=2\n<CANCEL\n!V1=9\n}\n!V2=V1+10\n@CLICK\n!V3=1\n";

GameSources choice_game(const std::string& script) {
  GameSources sources;
  sources.config = kConfig;
  sources.scripts["_start"] = std::string(kColours) + script;
  sources.pictures["SYS_SEL"] = panel(400, 40, rgb(30, 50, 110, 220), rgb(180, 190, 255), 2);
  sources.pictures["SYS_SEL2"] = panel(400, 40, rgb(110, 60, 30, 230), rgb(255, 210, 140), 2);
  sources.pictures["BG"] = panel(800, 600, rgb(40, 70, 60), rgb(40, 70, 60), 0);
  return sources;
}

using StateDump = std::map<std::string, std::string>;

std::string value(const StateDump& state, const std::string& name) {
  const auto it = state.find(name);
  return it == state.end() ? "0" : it->second;
}

// One game per script, built once and played by every case that uses it (its glyph atlas
// cache is made by the first run).
TestGame& game_for(const std::string& script) {
  static std::map<std::string, std::unique_ptr<TestGame>> games;
  std::unique_ptr<TestGame>& game = games[script];
  if (!game) {
    game = std::make_unique<TestGame>("choice_" + std::to_string(games.size()));
    EXPECT_EQ(game->build(choice_game(script)), "");
    game->pin_test_font();
  }
  return *game;
}

StateDump play(const std::string& name, const std::string& script, const std::string& events,
               const std::vector<int>& shots = {}) {
  TestGame& game = game_for(script);
  RunOptions options;
  options.frames = 120;
  options.events = events;
  options.shots = shots;
  options.dump_state = true;
  const RunResult result = game.run(options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(unexpected_reports(result.err).empty()) << result.err;
  for (int frame : shots)
    EXPECT_EQ(compare_with_golden(game.shot(frame), "choices", name), "") << "frame " << frame;
  return read_state_dump(game.dump_path());
}

struct ChoiceCase {
  const char* name;
  const char* script;
  const char* events;
  const char* v1;     // the branch that ran
  const char* scene;  // 2 while the menu still waits
};

TEST(ChoiceGame, OnlyTheChosenBranchRuns) {
  const ChoiceCase cases[] = {
      {"no_click_waits", kThree, "", "0", "2"},
      {"first", kThree, "60 click 300 220\n", "1", "1"},
      {"second", kThree, "60 click 400 290\n", "2", "1"},
      {"third_bottom_edge", kThree, "60 click 599 369\n", "3", "1"},
      {"between_plates", kThree, "60 click 400 255\n", "0", "2"},
      {"below_the_last", kThree, "60 click 400 370\n", "0", "2"},
      {"right_without_cancel", kThree, "60 move 400 290\n61 down right\n62 up right\n", "0", "2"},
      {"right_takes_cancel", kWithCancel, "60 move 400 290\n61 down right\n62 up right\n", "9",
       "1"},
      {"left_with_cancel", kWithCancel, "60 click 400 310\n", "2", "1"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StateDump state = play(c.name, c.script, c.events);
    EXPECT_EQ(value(state, "V1"), c.v1);
    EXPECT_EQ(value(state, "scene"), c.scene);
    const bool chosen = std::string(c.scene) == "1";
    EXPECT_EQ(value(state, "V2"), chosen ? std::to_string(std::stoi(c.v1) + 10) : "0");
    EXPECT_EQ(value(state, "V3"), "0");  // the script waits at the click after the block
    EXPECT_EQ(value(state, "S801"), chosen ? "0" : "1");  // the block closed behind the branch
  }
}

TEST(ChoiceGame, AHiddenItemGetsNoPlate) {
  const char* script = "@SELECT\n{\n<One\n!V1=1\n<(V9=1)Hidden\n!V1=5\n<Three\n!V1=3\n}\n@CLICK\n";
  // Two plates around y 300: 240..280 and 300..340; the second is the third item.
  EXPECT_EQ(value(play("hidden_item", script, "60 click 400 310\n"), "V1"), "3");
}

TEST(ChoiceGame, TheMenuWithAHoveredPlate) {
  play("menu-hovered", std::string("@BG BG,1\n") + kThree, "60 move 400 290\n", {80});
}

}  // namespace
}  // namespace zefr::e2e
