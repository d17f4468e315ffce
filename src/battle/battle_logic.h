// The battle's rules as pure functions over the setup and the field: one 16 ms logic step, the
// bookkeeping after it, the player's click, hover and release, and the damage. What they would
// have the screen or the speakers do comes back as events, which the battle frame carries out,
// so the same steps and input always give the same field and the same events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/battle_state.h"

namespace zefr::battle {

enum class EventKind {
  kOverlap,       // n: overlapping effect 0 to 3
  kOneShot,       // n: one-shot slot
  kVoice,         // n: voice slot (not restarted while it plays)
  kHurtVoice,     // n: voice slot, only when no battle voice plays
  kSpecialSound,  // n: special line whose extra sound plays
  kObject,        // name: a comic-symbol object starts
  kObjectAt,      // name at (x, y): the same, drawn with that offset
  kEnemyLevel,    // the enemy reached level n: portraits and damage voice change
  kPlayerLevel,   // the player reached level n: portraits, hurt voices, level object
  kLost,          // the player's hit points ran out
};

struct Event {
  EventKind kind;
  int32_t n = 0;
  std::string name;
  int32_t x = 0, y = 0;
};
using Events = std::vector<Event>;

// The field a battle starts with.
BattleField initial_field(const BattleSetup& setup);

// One logic step: launches, bullets, blockers, the special, the clock, the loss.
void step(const BattleSetup& setup, BattleField& field, Events& events);
// What follows every step in the frame: charging and the guard drain the gauge, the special
// buttons' usability, the guard's counter.
void after_step(const BattleSetup& setup, BattleField& field);

// A left click at (x, y) in game-screen pixels.
void click(const BattleSetup& setup, BattleField& field, int x, int y, Events& events);
// The pointer at (x, y): which usable button it is over.
void hover(const BattleSetup& setup, BattleField& field, int x, int y);
// The button let go: charging and the guard stop.
void release(BattleField& field);

void enemy_damage(const BattleSetup& setup, BattleField& field, int32_t damage, Events& events);
void player_damage(const BattleSetup& setup, BattleField& field, int32_t damage, Events& events);

// Percent of `value` over `max`, 0 when `max` is not positive.
int32_t percent_of(int64_t value, int32_t max);

}  // namespace zefr::battle
