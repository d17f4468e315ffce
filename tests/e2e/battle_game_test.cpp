// The battle mini-game as a player meets it in a game built by the toolkit: MAP starts the
// battle of "mapctrl"; left alone the player is worn down by the bullets and loses (V100 = 2);
// a scripted hand that attacks the enemy until it is weak and presses the last special wins
// (V100 = 1). Either way the script goes on after MAP. A table that is missing, or holds values
// out of the battle's bounds, is reported and the game goes on. The result is read back from
// the state dump, the reports from the developer error log; frames are compared exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "game_fixture.h"
#include "platform/text_codec.h"

namespace zefr::e2e {
namespace {

const std::string kConfig =
    "default_sub_key = \"zefr-e2e\"\n"
    "settings_sub_key = \"zefr-e2e\"\n"
    "settings_section = \"zefr-e2e\"\n"
    "window_caption = \"zefr e2e\"\n"
    "screen_size_code = 2\n"
    "screen_width = 1024\n"
    "screen_height = 768\n"
    "param_14 = 1\n"
    "param_16 = 24\n";

// The field: lanes from y 120, 80 apart; bullets start at x 900 and hurt below x 200. The enemy
// is attacked at the right edge, the gauge charged at the left; buttons along the bottom.
const std::string kCommon =
    ":COMMON\n"
    "HP:100\nCHG_MAX:100\nPOW:10\n"
    "BULLET:200,900,120,80\n"
    "BTN_GD:20,660,100,100\n"
    "BTN_ATK:100,100,660,300,420,540\n"
    "BTN_SP:700,660,100,100\n"
    "BLOCKER:0,0,3,0\n"
    "BLOCKER_CHARGE:64,32,40,0,0\n"
    "CHG_ERASE:20\n"
    "ENEMY_RECT:970,100,1020,600\n"
    "CHG_RECT:0,150,60,640\n";

// Bullets every 250 ms along three lanes at 10 pixels a step, each taking a quarter of the
// player's hit points; the last special is usable at half the enemy's hit points.
const std::string kDuel =
    ":DUEL\n"
    "BG:BTL_BG\n"
    "CHR_L:HERO,0\n"
    "CHR_R:FOE,0\n"
    "CHR_OFS_L:40,700\n"
    "CHR_OFS_R:700,180\n"
    "NAME:Shade\n"
    "NAME2:Mina\n"
    "HP:200\nPOW:25\nSTART:200\n"
    "ATK:250,3,10,0,1,0,0\n"
    "ATK:250,1,10,0,2,0,0\n"
    "ATK:250,5,10,0,1,5,0\n"
    "SP_ATK:1,50,50,40,10,\n"
    "SP_ATK:2,60,50,30,30,\n"
    "SP_ATK:6,80,80,30,1,\n"
    "SP_ATK:4,0,0,50,1,\n";

const std::string kObjects =
    "#RULE_ETC\n"
    ":BATTLE_WIN\nTYPE:ABS,DEVOTE\nGRA:WIN_MARK\nX512,Y384,P1,W30,H\n"
    ":BATTLE_LOSE\nTYPE:ABS,DEVOTE\nGRA:LOSE_MARK\nX512,Y384,P1,W30,H\n";

Image buttons(Pixel fill) {
  return panel(100, 100, fill, rgb(240, 240, 240), 4);
}

GameSources battle_game(const std::string& table) {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] = "@MAP DUEL\n!V1=V100+10\n@CLICK\n";
  if (!table.empty()) g.scripts["mapctrl"] = table;
  g.scripts["_object"] = kObjects;
  g.pictures["BTL_BG"] = panel(1024, 768, rgb(20, 30, 60), rgb(20, 30, 60), 0);
  g.pictures["BTL_FRAME"] = panel(1024, 768, rgb(0, 0, 0, 0), rgb(120, 120, 160), 10);
  g.pictures["BTL_FRAME_CHG"] = panel(1024, 768, rgb(0, 0, 0, 0), rgb(250, 220, 60), 6);
  g.pictures["BTL_FRAME_DMG_L"] = panel(512, 768, rgb(0, 0, 0, 0), rgb(250, 40, 40), 16);
  g.pictures["BTL_FRAME_DMG_R"] = panel(512, 768, rgb(0, 0, 0, 0), rgb(250, 40, 200), 16);
  g.pictures["BT_MASK_L"] = Image(1024, 768, rgb(0, 0, 0));
  g.pictures["BT_MASK_R"] = Image(1024, 768, rgb(0, 0, 0));
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 512; ++x) {
      g.pictures["BT_MASK_L"].at(x, y) = rgb(0, 0, 255);
      g.pictures["BT_MASK_R"].at(x + 512, y) = rgb(0, 0, 255);
    }
  g.pictures["HERO"] = panel(260, 360, rgb(60, 120, 200), rgb(200, 230, 255), 6);
  g.pictures["FOE"] = panel(260, 360, rgb(140, 40, 60), rgb(255, 200, 200), 6);
  g.pictures["BT_HP_L"] = Image(357, 26, rgb(60, 220, 90));
  g.pictures["BT_HP_R"] = Image(357, 26, rgb(230, 70, 60));
  g.pictures["BT_CHARGEGAUGE"] = Image(32, 411, rgb(250, 210, 40));
  g.pictures["BULLET1"] = panel(64, 64, rgb(250, 150, 40), rgb(255, 230, 180), 8);
  g.pictures["BULLET2"] = panel(64, 64, rgb(230, 40, 40), rgb(255, 200, 200), 8);
  g.pictures["BULLET3"] = panel(64, 64, rgb(150, 60, 220), rgb(230, 200, 255), 8);
  const Pixel looks[] = {rgb(70, 90, 140), rgb(60, 60, 60), rgb(120, 160, 240), rgb(250, 250, 120)};
  for (int k = 0; k < 4; ++k) {
    const std::string letter(1, char('A' + k));
    g.pictures["BTN_GD" + letter] = buttons(looks[k]);
    g.pictures["BTN1" + letter] = buttons(looks[k]);
    g.pictures["BTN_SP" + letter] = buttons(looks[k]);
  }
  for (int k = 1; k <= 15; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "EF_201_%02d", k);
    g.pictures[name] = panel(80, 80, rgb(60, 220, 230, 200), rgb(255, 255, 255), 4);
  }
  g.pictures["WIN_MARK"] = panel(300, 120, rgb(240, 200, 60), rgb(255, 255, 255), 8);
  g.pictures["LOSE_MARK"] = panel(300, 120, rgb(80, 80, 90), rgb(0, 0, 0), 8);
  return g;
}

struct Played {
  std::map<std::string, std::string> state;
  std::string errors;  // the developer error log
};

std::string value(const std::map<std::string, std::string>& state, const std::string& name) {
  const auto it = state.find(name);
  return it == state.end() ? "0" : it->second;
}

Played play(TestGame& game, const GameSources& sources, const std::string& events, int frames,
            const std::vector<int>& shots = {}) {
  EXPECT_EQ(game.build(sources), "");
  game.pin_test_font();
  const fs::path settings = game.settings_dir() / "engine.ini";
  fs::create_directories(settings.parent_path());
  std::ofstream(settings) << "[ZEFR]\nZR_LOG_ERR=1\n";
  RunOptions options;
  options.frames = frames;
  options.events = events;
  options.shots = shots;
  return {game.play_for_state(options),
          text::sjis_to_utf8_lossy(read_file(game.game_dir() / "_LOG_ERR.TXT"))};
}

// Twelve clicks on the enemy, then the last special's button.
std::string winning_hand() {
  std::string events;
  for (int k = 0; k < 12; ++k) events += std::to_string(30 + 3 * k) + " click 995 300\n";
  return events + "70 move 750 710\n72 click 750 710\n";
}

TEST(BattleGame, LeftAloneThePlayerLosesAndTheScriptGoesOn) {
  TestGame game("battle_lost");
  const Played played =
      play(game, battle_game("#RULE_ETC\n" + kCommon + kDuel), "", 240, {105, 175});
  EXPECT_EQ(value(played.state, "V100"), "2");
  EXPECT_EQ(value(played.state, "V1"), "12");
  EXPECT_EQ(value(played.state, "scene"), "1");
  EXPECT_EQ(played.errors, "");
  EXPECT_EQ(compare_with_golden(game.shot(105), "battle", "battle_midway"), "");
  EXPECT_EQ(compare_with_golden(game.shot(175), "battle", "battle_lost"), "");
}

TEST(BattleGame, AttackingTheEnemyAndTheLastSpecialWins) {
  TestGame game("battle_won");
  const Played played =
      play(game, battle_game("#RULE_ETC\n" + kCommon + kDuel), winning_hand(), 160, {68, 85});
  EXPECT_EQ(value(played.state, "V100"), "1");
  EXPECT_EQ(value(played.state, "V1"), "11");
  EXPECT_EQ(value(played.state, "scene"), "1");
  EXPECT_EQ(played.errors, "");
  EXPECT_EQ(compare_with_golden(game.shot(68), "battle", "battle_enemy_weak"), "");
  EXPECT_EQ(compare_with_golden(game.shot(85), "battle", "battle_won"), "");
}

// Each bad table is reported; a battle whose section is there still runs, one without does not
// start and the script goes on at once.
TEST(BattleGame, BadTablesAreReportedAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::string table;
    const char* message;
    const char* scene;  // after 40 frames
  };
  const Case cases[] = {
      {"no table", "", "スクリプトmapctrlがない", "1"},
      {"no section", "#RULE_ETC\n" + kCommon + ":OTHER\nHP:10\n", "DUELがない", "1"},
      {"lane out of range", "#RULE_ETC\n" + kCommon + kDuel + "ATK:250,9,10,0,1,0,0\n",
       "MAP DUEL: ATKのレーン9が範囲外", "4"},
      {"blocker count out of range",
       "#RULE_ETC\n" +
           std::string(kCommon).replace(kCommon.find("BLOCKER:0,0,3,0"), 15, "BLOCKER:0,0,25,0") +
           kDuel,
       "MAP DUEL: BLOCKERの値25が範囲外", "4"},
      {"a fifth special", "#RULE_ETC\n" + kCommon + kDuel + "SP_ATK:1,0,0,1,1,\n",
       "MAP DUEL: SP_ATKが4を超えた", "4"},
      {"missing background", "#RULE_ETC\n" + kCommon + kDuel + "BG:NO_SUCH_PICTURE\n",
       "GRA:NO_SUCH_PICTURE がない", "4"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game("battle_bad_" + std::to_string(n++));
    const Played played = play(game, battle_game(c.table), "", 40);
    EXPECT_NE(played.errors.find(c.message), std::string::npos) << played.errors;
    EXPECT_EQ(value(played.state, "scene"), c.scene);
    EXPECT_EQ(value(played.state, "V1"), std::string(c.scene) == "1" ? "10" : "0");
  }
}

}  // namespace
}  // namespace zefr::e2e
