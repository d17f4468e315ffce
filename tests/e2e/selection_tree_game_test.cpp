// The selection tree (chapter chart) as a player meets it in a game built by the toolkit and
// played headless: the chapter page with its counts, the routes on two pages, the scenes with
// the locked one masked, a reached scene started as a replay, the tree reopened where the
// player left it when the replay comes back, and bad tables that still leave a usable screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_fixture.h"
#include "platform/text_codec.h"

namespace zefr::e2e {
namespace {

// Chapter 1 (E10) holds route 1 (E11) with scene A (E12, picture PIC_A) and the locked scene B
// (E13); after a page break, route 2 (E14) with the locked scene C (E15). Chapter 2 (E20) is
// locked. Every node box is the mask's 240 x 60.
const std::string kTable =
    "#RULE_ETC\n"
    "EXIT:700,20,780,60\n"
    "PAGE:20,550,740,550,300,550,340,550\n"
    "DESC1:10,10,20,10,34,0\n"
    "DESC2:10,20,20\n"
    "DESC3:10,20,20\n"
    "●10,100,100,Chapter one\\NThe shore,CH1\n"
    "○11,100,100,Route one,R1\n"
    "・12,100,100,Scene A,scene_a,PIC_A,500,100\n"
    "・13,100,250,Scene B,scene_b\n"
    "▲0,0,0\n"
    "○14,100,250,Route two,R2\n"
    "・15,100,100,Scene C,scene_c\n"
    "●20,100,250,Chapter two,CH2\n"
    "・21,100,100,Scene D,scene_d\n";

// The script marks what the player has reached, opens the tree, and after a replay comes back
// (V2 set by the scene) opens it again where the player left it.
const std::string kStart =
    "@BG BACK\n"
    "!E10=1\n!E11=1\n!E12=1\n!E14=1\n"
    "@SELTREE\n"
    "!V3=V3+1\n"
    "!V5=V2*10+V3\n"
    "@IF V5=11 @SELTREE CONTINUE\n"
    "!V4=1\n"
    "@CLICK\n";

Image box(Pixel fill) {
  return panel(240, 60, fill, rgb(255, 255, 255, fill.a), 2);
}

GameSources tree_game(const std::string& table = kTable, const std::string& start = kStart) {
  GameSources g;
  g.config = std::string(kDefaultConfig) + "param_16 = 24\n";
  g.scripts["_start"] = start;
  if (!table.empty()) g.scripts["seltree"] = table;
  g.scripts["scene_a"] = "!V2=1\n@BG BACK\nMorning at the shore.\n@END\n";
  g.pictures["BACK"] = panel(800, 600, rgb(40, 90, 60), rgb(160, 220, 120), 20);
  g.pictures["CP01"] = panel(800, 600, rgb(20, 30, 80), rgb(90, 110, 200), 8);
  g.pictures["CH1"] = panel(800, 600, rgb(20, 70, 40), rgb(90, 200, 110), 8);
  g.pictures["R1"] = panel(800, 600, rgb(80, 40, 20), rgb(200, 120, 90), 8);
  g.pictures["R2"] = panel(800, 600, rgb(70, 20, 70), rgb(200, 90, 200), 8);
  for (const char* set : {"CP01", "CH1", "R1", "R2"}) {
    g.pictures[std::string(set) + "_MASK"] = box(rgb(60, 60, 60, 220));
    g.pictures[std::string(set) + "_ONM"] = box(rgb(240, 200, 60, 120));
  }
  g.pictures["PIC_A"] = panel(160, 120, rgb(230, 180, 90), rgb(90, 60, 30), 4);
  g.pictures["ST_EXIT"] = panel(80, 40, rgb(120, 30, 30), rgb(255, 160, 160), 3);
  g.pictures["ST_EXIT_ONM"] = panel(80, 40, rgb(220, 60, 60), rgb(255, 255, 255), 3);
  g.pictures["PG_L"] = panel(40, 30, rgb(50, 50, 120), rgb(160, 160, 255), 3);
  g.pictures["PG_L_ONM"] = panel(40, 30, rgb(90, 90, 220), rgb(255, 255, 255), 3);
  g.pictures["PG_R"] = panel(40, 30, rgb(50, 120, 50), rgb(160, 255, 160), 3);
  g.pictures["PG_R_ONM"] = panel(40, 30, rgb(90, 220, 90), rgb(255, 255, 255), 3);
  for (int n = 1; n <= 2; ++n) {
    g.pictures["PG_P" + std::to_string(n)] = panel(30, 30, rgb(90, 90, 90), rgb(200, 200, 200), 3);
    g.pictures["PG_P" + std::to_string(n) + "_ONM"] =
        panel(30, 30, rgb(230, 230, 90), rgb(255, 255, 255), 3);
  }
  return g;
}

struct Played {
  std::map<std::string, std::string> state;
  std::string errors;  // the developer error log
};

class SelectionTreeGame : public ::testing::Test {
 protected:
  void build(const GameSources& sources) {
    ASSERT_EQ(game_.build(sources), "");
    game_.pin_test_font();
    const fs::path settings = game_.settings_dir() / "engine.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[ZEFR]\nZR_LOG_ERR=1\n";
  }

  Played play(int frames, const std::string& events, std::vector<int> shots = {}) {
    RunOptions options;
    options.frames = frames;
    options.events = events;
    options.shots = std::move(shots);
    std::map<std::string, std::string> state = game_.play_for_state(options);
    const fs::path log = game_.game_dir() / "_LOG_ERR.TXT";
    return {std::move(state),
            fs::exists(log) ? text::sjis_to_utf8_lossy(read_file(log)) : std::string()};
  }

  void expect_golden(int frame, const std::string& name) {
    EXPECT_EQ(compare_with_golden(game_.shot(frame), "selection_tree", name), "")
        << "frame " << frame;
  }

  TestGame game_{"selection_tree"};
};

// The player's way through the tree: chapter 1, the second page of routes and back to the
// first, route 1, a click on the locked scene B that does nothing, scene A started as a replay,
// its text clicked through, the tree back at the scenes of route 1, and out again with three
// right clicks. The state after each step, and the pages as frames.
TEST_F(SelectionTreeGame, AReachedSceneReplaysAndTheTreeReopensWhereItWasLeft) {
  build(tree_game());
  const std::string events =
      "20 move 150 120\n"
      "30 click 150 120\n"              // chapter 1
      "50 click 750 560\n"              // page right: route 2
      "70 click 350 560\n"              // page number 2 again: still route 2
      "90 click 310 560\n"              // page number 1: route 1
      "110 click 150 120\n"             // route 1
      "130 click 150 270\n"             // the locked scene B
      "150 click 150 120\n"             // scene A
      "260 click 400 300\n"             // its text shown whole
      "270 click 400 300\n"             // and clicked away: the replay ends and the tree comes back
      "285 move 150 120\n"              // the pointer where it was when scene A was chosen
      "300 down right\n301 up right\n"  // up to the routes
      "320 down right\n321 up right\n"  // up to the chapters
      "340 down right\n341 up right\n";  // out of the tree
  struct Step {
    int frames;
    const char* scene;
    const char* play_state;
    const char* v2;  // the replayed scene ran
    const char* v3;  // the script went on after SELTREE
    const char* v4;  // ... and did not reopen the tree
  };
  const Step steps[] = {
      {25, "9", "0", "", "", ""},    {145, "9", "0", "", "", ""},   {250, "1", "2", "1", "", ""},
      {290, "9", "0", "1", "1", ""}, {330, "9", "0", "1", "1", ""}, {370, "1", "0", "1", "2", "1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("after " + std::to_string(s.frames) + " frames");
    const bool last = s.frames == 370;
    const Played played =
        play(s.frames, events, last ? std::vector<int>{25, 40, 60, 120, 290} : std::vector<int>{});
    EXPECT_EQ(played.state.count("scene") ? played.state.at("scene") : "", s.scene);
    auto value = [&](const char* name) {
      return played.state.count(name) ? played.state.at(name) : std::string();
    };
    EXPECT_EQ(value("play_state") == "" ? "0" : value("play_state"), s.play_state);
    EXPECT_EQ(value("V2"), s.v2);
    EXPECT_EQ(value("V3"), s.v3);
    EXPECT_EQ(value("V4"), s.v4);
    EXPECT_EQ(played.errors, "");
    if (last) {
      expect_golden(25, "chapters");
      expect_golden(40, "routes_page1");
      expect_golden(60, "routes_page2");
      expect_golden(120, "scenes");
      expect_golden(290, "scenes");  // reopened where the player left it, as it was
    }
  }
}

// SELTREE FULL marks every node reached and shows nothing.
TEST_F(SelectionTreeGame, FullMarksEveryNodeAndOpensNothing) {
  build(tree_game(kTable, "@SELTREE FULL\n!V4=1\n@CLICK\n"));
  const Played played = play(30, "");
  for (const char* flag : {"E10", "E11", "E12", "E13", "E14", "E15", "E20", "E21"})
    EXPECT_EQ(played.state.count(flag) ? played.state.at(flag) : "", "1") << flag;
  EXPECT_EQ(played.state.at("scene"), "1");
  EXPECT_EQ(played.state.at("V4"), "1");
}

// Bad tables: each gives its message, and the screen stays usable (a right click leaves the
// tree, or the tree never opened and the script went on).
TEST_F(SelectionTreeGame, BadTablesAreReportedAndTheScreenStaysUsable) {
  struct Case {
    std::string name;
    std::string table;  // "" for none
    std::string message;
    std::string events;
  };
  std::string no_chapter_picture = kTable;
  no_chapter_picture.replace(no_chapter_picture.find("CH1\n"), 3, "NOPE");
  std::string missing_scene = kTable;
  missing_scene.replace(missing_scene.find("scene_a"), 7, "nowhere");
  const Case cases[] = {
      {"no table", "", "スクリプトseltreeがない", ""},
      {"flag out of range", "#RULE_ETC\n●5000,100,100,Far,CH1\n●10,100,250,Near,CH1\n",
       "seltree: flag E5000 outside E0..E999", "30 down right\n31 up right\n"},
      {"sections missing", "#RULE_ETC\n●10,100,100,Alone,NOPE\n", "GRA:NOPE がない",
       "30 click 150 120\n50 down right\n51 up right\n70 down right\n71 up right\n"},
      {"a line not understood", "#RULE_ETC\nWHAT:1,2\n●10,100,100,One,CH1\n",
       "seltree: line not understood: WHAT", "30 down right\n31 up right\n"},
      {"a missing picture set", no_chapter_picture, "GRA:NOPE がない",
       "30 click 150 120\n50 down right\n51 up right\n70 down right\n71 up right\n"},
      {"a scene without its script", missing_scene, "スクリプト(NOWHERE)がない",
       "30 click 150 120\n50 click 150 120\n70 click 150 120\n"
       "90 down right\n91 up right\n100 down right\n101 up right\n110 down right\n111 up right\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game("tree_bad");
    GameSources sources = tree_game(c.table, "!E10=1\n!E11=1\n!E12=1\n@SELTREE\n!V4=1\n@CLICK\n");
    ASSERT_EQ(game.build(sources), "");
    const fs::path settings = game.settings_dir() / "engine.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[ZEFR]\nZR_LOG_ERR=1\n";
    RunOptions options;
    options.frames = 130;
    options.events = c.events;
    options.dump_state = true;
    const RunResult result = game.run(options);
    // A script that cannot be loaded makes a headless run end as a failure, after it has run.
    ASSERT_EQ(result.status, c.name == "a scene without its script" ? 1 : 0) << result.err;
    const auto state = read_state_dump(game.dump_path());
    EXPECT_EQ(state.at("scene"), "1");
    EXPECT_EQ(state.count("V4") ? state.at("V4") : "", "1");
    const std::string errors =
        text::sjis_to_utf8_lossy(read_file(game.game_dir() / "_LOG_ERR.TXT"));
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace zefr::e2e
