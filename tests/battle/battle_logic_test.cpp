// The battle's rules as tables over a small field: a bullet meeting each kind of blocker,
// bullets reaching the player line, the guard spending charge, the special attacks, the end
// conditions, and the same state after the same game time whatever the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/battle_logic.h"

namespace zefr::battle {
namespace {

// Lanes from y 100, 50 apart; bullets start at x 800 and hurt below x 100. Three blockers,
// hit radius 40.
BattleSetup field_setup() {
  BattleSetup s;
  s.name = "TEST";
  s.player_max = 100;
  s.player_power = 10;
  s.charge_max = 200;
  s.charge_gain = 30;
  s.line_x = 100;
  s.start_x = 800;
  s.lane_y = 100;
  s.lane_step = 50;
  s.buttons = {BattleRect{0, 500, 50, 550}, BattleRect{100, 500, 150, 550},
               BattleRect{200, 500, 250, 550}, BattleRect{300, 500, 350, 550},
               BattleRect{400, 500, 450, 550}};
  s.blocker_count = 3;
  s.charge_rate = 64;
  s.rest_rate = 32;
  s.radius = 40;
  s.enemy_rect = {900, 100, 1000, 400};
  s.charge_rect = {0, 100, 50, 400};
  s.enemy_max = 500;
  s.enemy_power = 20;
  s.penalty = 5;
  s.start_delay = 100;
  return s;
}

// A bullet flying at (x, y) with no speed of its own.
Bullet flying(int x, int y, int hits, int movement = 0) {
  Bullet b;
  b.state = kBulletFlying;
  b.x = x;
  b.y = y;
  b.fx = x * 100;
  b.fy = y * 100;
  b.hits = hits;
  b.movement = movement;
  return b;
}

bool has(const Events& events, EventKind kind, int n = -1) {
  return std::any_of(events.begin(), events.end(),
                     [&](const Event& e) { return e.kind == kind && (n < 0 || e.n == n); });
}

TEST(BattleLogic, ABulletMeetingABlocker) {
  struct Case {
    const char* name;
    int32_t blocker_type;
    int dx, dy;  // blocker position relative to the bullet's centre
    int hits, movement;
    int32_t special_kind;  // active while the step runs (kind 16 and 20 end it)
    int32_t state, hits_after, blocker_after, player_hp, charge;
  };
  const Case cases[] = {
      {"dropped: a weak bullet is absorbed", kBlockerDropped, 10, 10, 1, 0, 0, kBulletDestroyed, 1,
       kBlockerDropped, 100, 30},
      {"dropped: just outside the radius", kBlockerDropped, 40, 0, 1, 0, 0, kBulletFlying, 1,
       kBlockerDropped, 100, 0},
      {"dropped: three hits break it, two fly on", kBlockerDropped, 0, 0, 3, 0, 0, kBulletFlying, 2,
       kBlockerBroken, 100, 0},
      {"dropped: a trap costs penalty and power", kBlockerDropped, 0, 0, 1, kTrapMovement, 0,
       kBulletDestroyed, 1, kBlockerDropped, 75, 0},
      {"broken blockers stop nothing", kBlockerBroken, 0, 0, 1, 0, 0, kBulletFlying, 1,
       kBlockerBroken, 100, 0},
      {"kind 6 sweeps its band", 6, 300, 79, 2, 0, 0, kBulletDestroyed, 2, 6, 100, 0},
      {"kind 6 band ends at 80", 6, 0, -80, 2, 0, 0, kBulletFlying, 2, 6, 100, 0},
      {"kind 6 still charges a trap's penalty", 6, 0, 0, 1, kTrapMovement, 0, kBulletDestroyed, 1,
       6, 75, 0},
      {"kind 7 reaches twice the radius", 7, 79, -79, 5, 0, 0, kBulletDestroyed, 5, 7, 100, 0},
      {"kind 8 tall but narrow", 8, 39, 79, 5, 0, 0, kBulletDestroyed, 5, 8, 100, 0},
      {"kind 8 misses beside it", 8, 41, 0, 5, 0, 0, kBulletFlying, 5, 8, 100, 0},
      {"kind 12 takes one hit", 12, 0, 0, 2, 0, 0, kBulletFlying, 1, 12, 100, 0},
      {"kind 12 destroys at no hits", 12, 0, 0, 1, 0, 0, kBulletDestroyed, 0, 12, 100, 0},
      {"kind 16 blast", 16, 127, 383, 4, 0, 16, kBulletDestroyed, 4, 16, 100, 0},
      {"kind 17 passes traps", 17, 0, 0, 1, kTrapMovement, 17, kBulletFlying, 1, 17, 100, 0},
      {"kind 17 absorbs others", 17, 0, 0, 1, 0, 17, kBulletDestroyed, 1, 17, 100, 30},
      {"kind 19 narrow band", 19, 500, 63, 4, 0, 19, kBulletDestroyed, 4, 19, 100, 0},
      {"kind 20 square", 20, 128, 0, 4, 0, 20, kBulletFlying, 4, 20, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BattleSetup s = field_setup();
    BattleField f = initial_field(s);
    f.spawn_clock = -10000;  // nothing launches
    f.special.kind = c.special_kind;
    f.special.left = c.special_kind != 0 ? 100 : 0;
    f.bullets[0] = flying(400, 200, c.hits, c.movement);
    Blocker& k = f.blockers[1];
    k.type = c.blocker_type;
    k.x = 400 + 32 + c.dx;
    k.y = 200 + 32 + c.dy;
    Events events;
    step(s, f, events);
    EXPECT_EQ(f.bullets[0].state, c.state);
    EXPECT_EQ(f.bullets[0].hits, c.hits_after);
    EXPECT_EQ(f.blockers[1].type, c.blocker_after);
    EXPECT_EQ(f.player_hp, c.player_hp);
    EXPECT_EQ(f.charge, c.charge);
  }
}

TEST(BattleLogic, ABulletReachingThePlayerLine) {
  struct Case {
    const char* name;
    int x;
    int movement;
    int32_t guard, special_kind;
    int32_t state, player_hp;
  };
  const Case cases[] = {
      {"hits the player", 99, 0, 0, 0, kBulletHitPlayer, 80},
      {"on the line is not past it", 100, 0, 0, 0, kBulletFlying, 100},
      {"the guard stops it", 99, 0, 1, 0, kBulletDestroyed, 100},
      {"a trap does no harm", 99, kTrapMovement, 0, 0, kBulletDestroyed, 100},
      {"kind 17 sweeps it", 99, 0, 0, 17, kBulletDestroyed, 100},
      {"hidden in its blink", 99, 3, 0, 0, kBulletFlying, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BattleSetup s = field_setup();
    BattleField f = initial_field(s);
    f.spawn_clock = -10000;
    f.guard = c.guard;
    f.special.kind = c.special_kind;
    f.special.left = c.special_kind != 0 ? 100 : 0;
    f.bullets[0] = flying(c.x, 150, 1, c.movement);
    if (c.movement == 3) {
      f.bullets[0].cycle = 30;
      f.bullets[0].blink_length = 10;
      f.bullets[0].blink = 25;
    }
    Events events;
    step(s, f, events);
    EXPECT_EQ(f.bullets[0].state, c.state);
    EXPECT_EQ(f.player_hp, c.player_hp);
    EXPECT_EQ(has(events, EventKind::kOneShot, 9), c.state == kBulletHitPlayer);
  }
}

TEST(BattleLogic, TheGuardSpendsChargeUntilItRunsOut) {
  const BattleSetup s = field_setup();
  BattleField f = initial_field(s);
  f.charge = 3;
  Events events;
  hover(s, f, 10, 510);
  ASSERT_EQ(f.hovered, 1);
  click(s, f, 10, 510, events);
  EXPECT_EQ(f.guard, 1);
  EXPECT_EQ(f.charge_mode, 2);
  const int32_t expected[][2] = {{2, 2}, {1, 3}, {0, 4}, {0, 0}};  // charge, guard
  for (const auto& [charge, guard] : expected) {
    after_step(s, f);
    EXPECT_EQ(f.charge, charge);
    EXPECT_EQ(f.guard, guard);
  }
  // No charge: the guard button is not offered.
  hover(s, f, 10, 510);
  EXPECT_EQ(f.hovered, 0);
  // Letting go ends charging and the guard.
  f.charge_mode = 1;
  f.guard = 5;
  release(f);
  EXPECT_EQ(f.charge_mode, 0);
  EXPECT_EQ(f.guard, 0);
}

TEST(BattleLogic, EachSpecialAttack) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t enemy_hp;       // after one step
    bool flying_destroyed;  // a flying ordinary bullet
    bool trap_destroyed;    // a flying trap bullet
    bool appearing_destroyed;
  };
  const Case cases[] = {
      {"1: damage", 1, 440, false, false, false},
      {"4: damage, then the enemy falls", 4, 0, false, false, false},
      {"6: every flying bullet", 6, 440, true, true, false},
      {"13: every bullet but traps", 13, 440, true, false, true},
      {"2: acts through its blockers", 2, 500, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleSetup s = field_setup();
    s.specials = {{c.kind, 50, 50, 60, 20, "SP_EFFECT"}};
    BattleField f = initial_field(s);
    f.spawn_clock = -10000;
    f.charge = 150;
    after_step(s, f);
    ASSERT_TRUE(f.usable[0]);
    hover(s, f, 110, 510);
    ASSERT_EQ(f.hovered, 2);
    Events events;
    click(s, f, 110, 510, events);
    EXPECT_EQ(f.special.button, 1);
    EXPECT_EQ(f.charge, 50) << "cost: half the maximum";
    EXPECT_TRUE(has(events, EventKind::kObject));
    f.bullets[0] = flying(500, 150, 1);
    f.bullets[1] = flying(500, 250, 1, kTrapMovement);
    f.bullets[2] = flying(800, 300, 1);
    f.bullets[2].state = kBulletAppearing;
    step(s, f, events);
    EXPECT_EQ(f.enemy_hp, c.enemy_hp);
    EXPECT_EQ(f.bullets[0].state == kBulletDestroyed, c.flying_destroyed);
    EXPECT_EQ(f.bullets[1].state == kBulletDestroyed, c.trap_destroyed);
    EXPECT_EQ(f.bullets[2].state == kBulletDestroyed, c.appearing_destroyed);
    // While it has steps left no other special starts.
    f.charge = 200;
    after_step(s, f);
    hover(s, f, 110, 510);
    const BattleSpecial before = f.special;
    click(s, f, 110, 510, events);
    EXPECT_EQ(f.special, before);
  }
}

// A dropped blocker takes the look of the active special: kind 2 sweeps a band and hurts the
// enemy at once.
TEST(BattleLogic, ABlockerDroppedDuringASpecial) {
  BattleSetup s = field_setup();
  BattleField f = initial_field(s);
  f.blockers[2].type = kBlockerReady;
  f.blockers[0].type = kBlockerReady;
  f.special = {2, 10, 10, 40, 1, 0};
  Events events;
  click(s, f, 300, 200, events);
  EXPECT_EQ(f.blockers[2].type, 6) << "the highest ready slot";
  EXPECT_EQ(f.blockers[0].type, kBlockerReady);
  EXPECT_EQ(f.enemy_hp, 460);
  EXPECT_EQ(f.drop_counter, 1);
  EXPECT_TRUE(has(events, EventKind::kOneShot, 4));
}

TEST(BattleLogic, TheEndConditions) {
  const BattleSetup s = field_setup();
  {
    SCOPED_TRACE("the enemy never falls to damage alone");
    BattleField f = initial_field(s);
    Events events;
    for (int k = 0; k < 80; ++k) click(s, f, 950, 200, events);
    EXPECT_EQ(f.enemy_hp, 1);
    EXPECT_EQ(f.result, kBattleRunning);
  }
  {
    SCOPED_TRACE("the last special wins once the enemy is weak enough");
    BattleSetup four = s;
    four.specials.assign(4, {1, 0, 0, 10, 1, ""});
    four.specials[3].damage = 20;  // usable at 20% of the enemy's hit points
    BattleField f = initial_field(four);
    after_step(four, f);
    EXPECT_FALSE(f.usable[3]);
    f.enemy_hp = 100;
    after_step(four, f);
    ASSERT_TRUE(f.usable[3]);
    hover(four, f, 410, 510);
    Events events;
    click(four, f, 410, 510, events);
    EXPECT_EQ(f.result, kBattleWinning);
    EXPECT_EQ(f.enemy_hp, 0);
  }
  {
    SCOPED_TRACE("the player's last hit points lose it, once");
    BattleField f = initial_field(s);
    f.spawn_clock = -10000;
    f.player_hp = 15;
    f.bullets[0] = flying(90, 150, 1);
    Events events;
    step(s, f, events);
    EXPECT_EQ(f.player_hp, 0);
    EXPECT_EQ(f.result, kBattleLost);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const Event& e) { return e.kind == EventKind::kLost; }),
              1);
    f.bullets[1] = flying(90, 150, 1);
    events.clear();
    step(s, f, events);
    EXPECT_FALSE(has(events, EventKind::kLost));
  }
}

// The attack list: launches follow the delays, a line with no hits is a pause, the list
// returns to LOOP, a phase begins when the enemy is weak enough.
TEST(BattleLogic, TheAttackList) {
  BattleSetup s = field_setup();
  s.attacks = {{0, 0, 100, 0, 1, 0, 0},
               {32, 1, 100, 0, 0, 0, 0},
               {32, 2, 100, 0, 1, 0, 0},
               {48, 3, 100, 0, 1, 0, 0},
               {16, 6, 100, 0, 3, 0, 0}};
  s.loop_index = 1;
  s.phases = {{4, 5, 250, "RAGE"}};
  BattleField f = initial_field(s);
  std::vector<int> lanes;
  for (int n = 0; n < 40; ++n) {
    Events events;
    step(s, f, events);
    for (const Bullet& b : f.bullets)
      if (b.state == kBulletAppearing && b.fade == 16) lanes.push_back((b.y - 100) / 50);
    if (n == 20) f.enemy_hp = 200;
  }
  // Start 100 ms, lane 0; 32 ms pause (lane 1 has no hits); 32 ms lane 2; 48 ms lane 3; back to
  // the loop; then the phase: only lane 6, every 16 ms.
  ASSERT_GE(lanes.size(), 6u);
  EXPECT_EQ(std::vector<int>(lanes.begin(), lanes.begin() + 4), (std::vector<int>{0, 2, 3, 2}));
  EXPECT_EQ(lanes.back(), 6);
  EXPECT_EQ(f.phase, 1);
}

// The same game time gives the same field whether it came as one step a frame, two, or an
// uneven mix, with the same clicks at the same step.
TEST(BattleLogic, TheSameGameTimeGivesTheSameStateAtAnyFrameRate) {
  BattleSetup s = field_setup();
  s.attacks = {{96, 0, 700, 150, 1, 0, 0}, {48, 3, 500, 0, 2, 1, 0},   {48, 6, 900, -80, 1, 5, 0},
               {96, 2, 400, 0, 3, 2, 20},  {48, 4, 600, 0, 1, 3, 500}, {48, 5, 800, 0, 1, 4, 0}};
  s.drop_voices = {{50, "A"}, {50, "B"}};
  s.specials = {{1, 10, 20, 30, 5, ""}};
  constexpr int kSteps = 1200;
  const auto run = [&s](const std::vector<int>& frame_steps) {
    BattleField f = initial_field(s);
    Events events;
    int done = 0;
    for (size_t frame = 0; done < kSteps; ++frame) {
      // Input arrives between frames: every 12 steps the player drops a blocker into a lane.
      if (done % 12 == 0) {
        hover(s, f, 110, 510);
        click(s, f, 200 + done % 500, 100 + done % 300, events);
      }
      for (int k = 0; k < frame_steps[frame % frame_steps.size()] && done < kSteps; ++k, ++done) {
        step(s, f, events);
        after_step(s, f);
      }
    }
    return f;
  };
  const BattleField every_frame = run({1});
  EXPECT_GT(every_frame.drop_counter, 10);
  EXPECT_LT(every_frame.player_hp, 100);
  EXPECT_EQ(run({2}), every_frame);
  EXPECT_EQ(run({3, 1, 2}), every_frame);
  EXPECT_EQ(run({4, 2, 6}), every_frame);
}

}  // namespace
}  // namespace zefr::battle
