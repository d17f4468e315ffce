// Reading a battle from its table lines: the hundredths of speeds, the defaults, the keys a
// battle repeats over the common ones, the portrait levels, and the bounds that cut or refuse
// what lies beyond them with a report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.h"

namespace zefr::battle {
namespace {

// Whole numbers scale by 100, and fraction digits fill the hundredths. For example, "0.05" gives
// 5, "-0.25" gives -25, and the empty string gives 0.
TEST(BattleSetup, Hundredths) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1.5", 150}, {"2", 200},      {"-0.25", -25}, {"", 0},        {"2.", 200},
      {"0.05", 5},  {"1.234", 1234}, {"1x", 1000},   {"1.2.3", 123}, {"-3", -300},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(read_hundredths(text), expected) << text;
}

// Holds the parsed setup and every message given to the report callback, in the order they
// arrived.
struct Read {
  BattleSetup setup;
  std::vector<std::string> reports;
};

// The battle is named DUEL, and each report is expected to start "MAP DUEL: ".
Read read(const std::vector<std::string>& common, const std::vector<std::string>& own) {
  Read r;
  r.setup = read_setup("DUEL", common, own,
                       [&r](const std::string& message) { r.reports.push_back(message); });
  return r;
}

// These are shared lines for every battle. UNKNOWN is expected to be ignored without a report.
const std::vector<std::string> kCommon = {"HP:100",
                                          "CHG_MAX:300",
                                          "POW:7",
                                          "CHG_ERASE:12",
                                          "BULLET:150,900,120,80",
                                          "BTN_GD:20,660,100,90",
                                          "BTN_ATK:100,90,660,300,420,540",
                                          "BLOCKER:0,0,4,0",
                                          "BLOCKER_CHARGE:8,4,40,1,2",
                                          "ENEMY_RECT:900,100,1000,600",
                                          "UNKNOWN:1"};

TEST(BattleSetup, DefaultsAndTheCommonValues) {
  // In the battle's own lines HP sets the enemy's maximum to 500, while the common HP sets the
  // player's maximum to 100.
  const Read r = read(kCommon, {"HP:500", "ATK:100,2,1.5,-0.25,2,0,0.5"});
  const BattleSetup& s = r.setup;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(s.background, "brt_bg2");
  EXPECT_EQ(s.start_delay, 1000);
  EXPECT_EQ(s.win_object, "BATTLE_WIN");
  EXPECT_EQ(s.player_max, 100);
  EXPECT_EQ(s.charge_max, 300);
  EXPECT_EQ(s.player_power, 7);
  EXPECT_EQ(s.enemy_max, 500);
  EXPECT_EQ(s.blocker_count, 4);
  EXPECT_EQ(s.radius, 40);
  // Rectangles come from an origin plus a size. The guard button at 20,660 with size 100x90 gets
  // right = 120. The attack buttons share size 100x90 and top 660, so buttons[2] starts at 420
  // with bottom 660 + 90 = 750.
  EXPECT_EQ(s.buttons[0].right, 120);
  EXPECT_EQ(s.buttons[2].left, 420);
  EXPECT_EQ(s.buttons[2].bottom, 750);
  ASSERT_EQ(s.attacks.size(), 1u);
  // The speeds are read as hundredths: 1.5 becomes 150, -0.25 becomes -25, and 0.5 becomes 50.
  EXPECT_EQ(s.attacks[0].speed, 150);
  EXPECT_EQ(s.attacks[0].vertical_speed, -25);
  EXPECT_EQ(s.attacks[0].extra, 50);
}

TEST(BattleSetup, ABattleReplacesCommonValuesForItselfOnly) {
  const Read r = read(kCommon, {"PLAY_HP:250", "PLAY_POW:9", "CHG_MAX:50", "CHG_ERASE:3"});
  EXPECT_EQ(r.setup.player_max, 250);
  EXPECT_EQ(r.setup.player_power, 9);
  EXPECT_EQ(r.setup.charge_max, 50);
  // CHG_ERASE sets charge_gain.
  EXPECT_EQ(r.setup.charge_gain, 3);
  // A fresh read without the override returns to the common value, so one battle's overrides do
  // not carry into the next read.
  EXPECT_EQ(read(kCommon, {}).setup.player_max, 100);
}

TEST(BattleSetup, PortraitLevelsEndAtTheFirstZeroPercent) {
  // Levels are name and percent pairs, and the list stops after the first zero percent entry, so
  // #C is never read. A name with no percent gets percent 0.
  const Read r = read(kCommon, {"CHR_L:#A,50,#B,0,#C,20", "CHR_R:#X"});
  ASSERT_EQ(r.setup.player_levels.size(), 2u);
  EXPECT_EQ(r.setup.player_levels[1].name, "#B");
  ASSERT_EQ(r.setup.enemy_levels.size(), 1u);
  EXPECT_EQ(r.setup.enemy_levels[0].percent, 0);
}

TEST(BattleSetup, AttackListLoopAndPhases) {
  const Read r = read(
      kCommon, {"ATK:10,0,1,0,1,0,0", "LOOP", "ATK:10,1,1,0,1,0,0", "BERSERK:200,RAGE",
                "ATK:10,2,1,0,1,0,0", "ATK:10,3,1,0,1,0,0", "BERSERK:50", "ATK:10,4,1,0,1,0,0"});
  const BattleSetup& s = r.setup;
  // LOOP points at the index of the next attack, here 1.
  EXPECT_EQ(s.loop_index, 1);
  ASSERT_EQ(s.phases.size(), 2u);
  // Each phase starts at the attack count when BERSERK appears and ends at the next BERSERK. The
  // last phase ends at the total count of 5.
  EXPECT_EQ(s.phases[0].start, 2);
  EXPECT_EQ(s.phases[0].end, 4);
  EXPECT_EQ(s.phases[0].object, "RAGE");
  EXPECT_EQ(s.phases[1].start, 4);
  EXPECT_EQ(s.phases[1].end, 5);
}

// Values beyond the battle's bounds are reported and cut or refused; the rest is read.
TEST(BattleSetup, BoundsAreReported) {
  // Each list is one past its bound: 301 attacks against 300, 11 phases against 10, and 5 specials
  // against 4.
  std::vector<std::string> many_attacks(301, "ATK:10,0,1,0,1,0,0");
  std::vector<std::string> many_phases(11, "BERSERK:10");
  std::vector<std::string> many_specials(5, "SP_ATK:1,0,0,1,1,");
  struct Case {
    const char* name;
    std::vector<std::string> common, own;
    const char* report;
  };
  const Case cases[] = {
      {"lane",
       kCommon,
       {"ATK:10,7,1,0,1,0,0", "ATK:10,6,1,0,1,0,0"},
       "MAP DUEL: ATKのレーン7が範囲外"},
      {"negative lane", kCommon, {"ATK:10,-1,1,0,1,0,0"}, "MAP DUEL: ATKのレーン-1が範囲外"},
      {"blockers", {"BLOCKER:0,0,21,0"}, {}, "MAP DUEL: BLOCKERの値21が範囲外"},
      {"attacks", kCommon, many_attacks, "MAP DUEL: ATKが300を超えた"},
      {"phases", kCommon, many_phases, "MAP DUEL: BERSERKが10を超えた"},
      {"specials", kCommon, many_specials, "MAP DUEL: SP_ATKが4を超えた"},
      {"player", kCommon, {"PLAYER:5"}, "MAP DUEL: PLAYERの値5が範囲外"},
      {"blocker look", kCommon, {"PLAY_ATK_TYPE:0"}, "MAP DUEL: PLAY_ATK_TYPEの値0が範囲外"},
      {"no hit points", {"CHG_MAX:10"}, {"HP:10"}, "MAP DUEL: HPが0以下"},
      {"levels",
       kCommon,
       {"CHR_L:A,90,B,80,C,70,D,60,E,50,F,40,G,30,H,20,I,10,J,5,K,0"},
       "MAP DUEL: CHR_Lが10を超えた"},
  };
  // Only the first report is compared. Whatever is refused or cut, the setup must still fit every
  // bound and keep a positive player maximum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.common, c.own);
    ASSERT_FALSE(r.reports.empty());
    EXPECT_EQ(r.reports[0], c.report);
    const BattleSetup& s = r.setup;
    EXPECT_LE(s.attacks.size(), size_t(kBattleAttacks));
    EXPECT_LE(s.phases.size(), size_t(kBattlePhases));
    EXPECT_LE(s.specials.size(), size_t(kBattleSpecials));
    EXPECT_LE(s.player_levels.size(), size_t(kBattleListEntries));
    EXPECT_LE(s.blocker_count, kBattleBlockers);
    EXPECT_GT(s.player_max, 0);
    for (const BattleAttack& a : s.attacks) EXPECT_TRUE(a.lane >= 0 && a.lane < kBattleLanes);
  }
  // The lane-7 attack is refused while the lane-6 one after it is kept.
  EXPECT_EQ(read(kCommon, {"ATK:10,7,1,0,1,0,0", "ATK:10,6,1,0,1,0,0"}).setup.attacks.size(), 1u);
}

}  // namespace
}  // namespace zefr::battle
