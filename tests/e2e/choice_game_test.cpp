// Choice menus and click maps as a player meets them: a SELECT waits for the player, a click on
// a plate runs that item's branch and no other, a right click takes the cancel branch when
// there is one; a CLICKMAP waits on its map, a click in an area runs that area's item, a
// four-picture map shows a hidden item's area without offering it, a map the table does not
// have lets the game go on after the block. The menu with a hovered plate and the map with a
// hovered area look as they should. The branch taken is read back from the state dump, the
// reports from the developer error log; frames are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "game_fixture.h"
#include "platform/text_codec.h"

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

// Three items, the third hidden while V9 is 0; each branch sets V1, then the branches meet.
constexpr const char* kBlock =
    "{\n<Door\n!V1=1\n<Window\n!V1=2\n<(V9=1)Secret\n!V1=3\n}\n!V2=V1+10\n@CLICK\n!V3=1\n";

// A hover-picture map in the old layout: the door and the window are areas, the secret's line
// is left out while its item is hidden.
constexpr const char* kHoverMap =
    "#RULE_MAP_OLD\n"
    ":ROOM\n"
    "TYPE:0\n"
    "GRA:MAP_BASE,MAP_HOVER\n"
    "*,100,100,300,250\n"
    "0,500,100,700,250\n"
    "0,300,350,500,500\n";

// A four-picture map in the newer layout: every item has an area, the hidden one unavailable.
constexpr const char* kPictureMap =
    "#RULE_ETC\n"
    ":ROOM\n"
    "TYPE:3\n"
    "GRA:MAP_BASE\n"
    "100,300,P1,P2,P3,P4\n"
    "300,300,P1,P2,P3,P4\n"
    "500,300,P1,P2,P3,P4\n";

GameSources map_game(const std::string& script, const std::string& table) {
  GameSources sources;
  sources.config = kDefaultConfig;
  sources.scripts["_start"] = script;
  sources.scripts["_MAP"] = table;
  sources.pictures["BG"] = panel(800, 600, rgb(40, 70, 60), rgb(40, 70, 60), 0);
  sources.pictures["MAP_BASE"] = panel(800, 600, rgb(30, 40, 90), rgb(200, 200, 220), 6);
  sources.pictures["MAP_HOVER"] = panel(800, 600, rgb(220, 150, 40), rgb(255, 240, 200), 6);
  sources.pictures["P1"] = panel(120, 80, rgb(60, 60, 60), rgb(200, 200, 200), 3);
  sources.pictures["P2"] = panel(120, 80, rgb(60, 160, 60), rgb(200, 255, 200), 3);
  sources.pictures["P3"] = panel(120, 80, rgb(250, 250, 250), rgb(255, 255, 255), 3);
  sources.pictures["P4"] = panel(120, 80, rgb(90, 20, 20), rgb(120, 40, 40), 3);
  return sources;
}

using StateDump = std::map<std::string, std::string>;

std::string value(const StateDump& state, const std::string& name) {
  const auto it = state.find(name);
  return it == state.end() ? "0" : it->second;
}

// One game per set of scripts, built once and played by every case that uses it (its glyph
// atlas cache is made by the first run); its error log is on.
TestGame& game_for(const GameSources& sources) {
  static std::map<std::map<std::string, std::string>, std::unique_ptr<TestGame>> games;
  std::unique_ptr<TestGame>& game = games[sources.scripts];
  if (!game) {
    game = std::make_unique<TestGame>("choice_" + std::to_string(games.size()));
    EXPECT_EQ(game->build(sources), "");
    game->pin_test_font();
    const fs::path settings = game->settings_dir() / "engine.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[ZEFR]\nZR_LOG_ERR=1\n";
  }
  return *game;
}

struct Played {
  StateDump state;
  std::string errors;  // the developer error log
};

Played play_game(const GameSources& sources, const std::string& events,
                 const std::vector<int>& shots = {}, const std::string& golden = "") {
  TestGame& game = game_for(sources);
  RunOptions options;
  options.frames = 120;
  options.events = events;
  options.shots = shots;
  options.dump_state = true;
  game.run_cleanly(options);
  for (int frame : shots)
    EXPECT_EQ(compare_with_golden(game.shot(frame), "choices", golden), "") << "frame " << frame;
  return {read_state_dump(game.dump_path()),
          text::sjis_to_utf8_lossy(read_file(game.game_dir() / "_LOG_ERR.TXT"))};
}

StateDump play(const std::string& name, const std::string& script, const std::string& events,
               const std::vector<int>& shots = {}) {
  return play_game(choice_game(script), events, shots, name).state;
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

struct MapCase {
  const char* name;
  const char* table;
  const char* events;
  const char* v1;     // the branch that ran
  const char* scene;  // 3 while the map still waits
};

TEST(ClickMapGame, OnlyTheChosenAreasBranchRuns) {
  const std::string script = std::string("@BG BG,1\n@CLICKMAP ROOM\n") + kBlock;
  const MapCase cases[] = {
      {"no click waits", kHoverMap, "", "0", "3"},
      {"hover map: door", kHoverMap, "60 click 100 100\n", "1", "1"},
      {"hover map: window's last pixel", kHoverMap, "60 click 699 249\n", "2", "1"},
      {"hover map: right edge", kHoverMap, "60 click 300 200\n", "0", "3"},
      {"hover map: the hidden item's area", kHoverMap, "60 click 400 400\n", "0", "3"},
      {"picture map: the unavailable area", kPictureMap, "60 click 520 320\n", "0", "3"},
      {"picture map: the second area", kPictureMap, "60 click 419 379\n", "2", "1"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Played played = play_game(map_game(script, c.table), c.events);
    EXPECT_EQ(value(played.state, "V1"), c.v1);
    EXPECT_EQ(value(played.state, "scene"), c.scene);
    const bool chosen = std::string(c.scene) == "1";
    EXPECT_EQ(value(played.state, "V2"), chosen ? std::to_string(std::stoi(c.v1) + 10) : "0");
    EXPECT_EQ(value(played.state, "V3"), "0");  // the script waits at the click after the block
    EXPECT_EQ(played.errors, "");
  }
}

TEST(ClickMapGame, AMapTheTableDoesNotHaveLetsTheGameGoOn) {
  const std::string script = std::string("@CLICKMAP NOWHERE\n") + kBlock;
  const Played played = play_game(map_game(script, kHoverMap), "");
  EXPECT_EQ(value(played.state, "scene"), "1");
  EXPECT_EQ(value(played.state, "V1"), "0");
  EXPECT_EQ(value(played.state, "V2"), "10");  // after the block, no branch taken
  EXPECT_NE(played.errors.find("CMAP NOWHEREがない"), std::string::npos) << played.errors;
}

// The map's table is read without touching the sub-script that opened the map: the branch
// runs in the sub-script, which then ends and hands back to the scenario.
TEST(ClickMapGame, AMapOpenedFromASubScriptRunsItsBranchThere) {
  GameSources sources = map_game("@CALL2 ROOMS\n!V5=V2\n@CLICK\n", kHoverMap);
  sources.scripts["rooms"] = std::string("@CLICKMAP ROOM\n") + kBlock;
  sources.scripts["rooms"].resize(sources.scripts["rooms"].find("@CLICK\n!V3"));
  const Played played = play_game(sources, "60 click 600 200\n");
  EXPECT_EQ(value(played.state, "V1"), "2");
  EXPECT_EQ(value(played.state, "V5"), "12");
  EXPECT_EQ(played.errors, "");
}

TEST(ClickMapGame, AMissingPictureIsReportedAndTheMapStillWorks) {
  const std::string table = "#RULE_ETC\n:ROOM\nGRA:MAP_BASE,NO_SUCH_PICTURE\n*,100,100,300,250\n";
  const Played played =
      play_game(map_game(std::string("@CLICKMAP ROOM\n") + kBlock, table), "60 click 150 150\n");
  EXPECT_EQ(value(played.state, "V1"), "1");
  EXPECT_NE(played.errors.find("GRA:NO_SUCH_PICTURE がない"), std::string::npos) << played.errors;
}

TEST(ClickMapGame, TheMapWithAHoveredArea) {
  play_game(map_game(std::string("@BG BG,1\n@CLICKMAP ROOM\n") + kBlock, kHoverMap),
            "60 move 200 180\n", {80}, "map-hovered");
}

}  // namespace
}  // namespace zefr::e2e
