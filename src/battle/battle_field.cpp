// The field a battle starts with, its random source, and the damage on either side with the
// portrait levels it moves through.
#include <algorithm>
#include <numbers>

#include "battle/battle_rules.h"

namespace zefr::battle {

namespace {

// Length of the player's damage flash, set afresh on every hit rather than scaled by the damage.
constexpr int32_t kPlayerFlash = 10;
constexpr int32_t kLevelVoice = 8;
constexpr int32_t kEnemyVoice = 4;

// A level outside the list gives 0 percent, so its hit-point limit is 0.
int32_t level_percent(const std::vector<BattleLevel>& levels, int32_t level) {
  return level >= 0 && size_t(level) < levels.size() ? levels[size_t(level)].percent : 0;
}

// True only when another entry follows the current one, so the last level of a list is never
// passed.
bool can_pass(const std::vector<BattleLevel>& levels, int32_t level) {
  return size_t(level) + 1 < levels.size();
}

// The hurt voice slot of a player character at a level, -1 for none.
int32_t hurt_voice(int32_t character, int32_t level, int32_t hits) {
  // The slot comes from the hit count's low bits. Character 0 at level 1 with hits 3 gives 3 & 1 =
  // 1. Character 2 at level 1 with hits 6 gives 6 & 3 = 2. Levels without a case give -1.
  switch (character) {
    case 0:
      return level <= 1 ? hits & 1 : level == 2 ? 0 : -1;
    case 1:
    case 3:
    case 4:
      return 0;
    case 2:
      return level == 0 || level == 2 ? hits & 1 : level == 1 ? hits & 3 : -1;
    default:
      return -1;
  }
}

}  // namespace

// Both sides start at full hit points, and the first launch waits the setup's start delay; every
// other member keeps BattleField's defaults.
BattleField initial_field(const BattleSetup& s) {
  BattleField f;
  f.player_hp = f.player_max = s.player_max;
  f.enemy_hp = f.enemy_max = s.enemy_max;
  f.player_power = s.player_power;
  f.enemy_power = s.enemy_power;
  f.charge_max = s.charge_max;
  f.charge_gain = s.charge_gain;
  f.launch_delay = s.start_delay;
  return f;
}

int32_t random_below(BattleField& f, int32_t n) {
  // A linear congruential step on the field's own unsigned state, so the same start and the same
  // calls give the same numbers. Bits 16 to 30 give 0 to 32767 before the modulo. An n of 0 or
  // less still advances the state but returns 0.
  f.random = f.random * 1103515245u + 12345u;
  return n > 0 ? int32_t((f.random >> 16) & 0x7FFF) % n : 0;
}

double random_angle(BattleField& f) {
  return (random_below(f, 105) - 45) * std::numbers::pi / 180.0;
}

int32_t paired_voice(const BattleSetup& s, const BattleField& f, int32_t first) {
  // Character 2 with drop_counter 7 gives first + 1; every other character always gets first.
  return first + (s.player_character == 2 ? (f.drop_counter & 1) : 0);
}

bool special_active(const BattleField& f, int32_t kind) {
  return f.special.kind == kind;
}

int32_t percent_of(int64_t value, int32_t max) {
  // The product is taken in 64 bits and truncates: value 3 over max 8 gives 37.
  return max > 0 ? int32_t(value * 100 / max) : 0;
}

void enemy_damage(const BattleSetup& s, BattleField& f, int32_t damage, Events& events) {
  f.enemy_hp -= damage;
  // The flash lasts a fifth of the damage, but at least 5: damage 40 gives 8, damage 12 gives 5.
  f.enemy_flash = std::max(damage / 5, 5);
  if (f.enemy_hp <= 0) f.enemy_hp = 1;  // damage alone never defeats the enemy
  // With enemy_max 1000 and a level percent of 50, hit points of 499 pass to the next level. At
  // most one level is passed per hit, however large the damage.
  if (can_pass(s.enemy_levels, f.enemy_level) &&
      f.enemy_hp < int64_t(level_percent(s.enemy_levels, f.enemy_level)) * f.enemy_max / 100) {
    ++f.enemy_level;
    events.push_back({EventKind::kEnemyLevel, f.enemy_level});
  }
  events.push_back({EventKind::kVoice, kEnemyVoice});
}

void player_damage(const BattleSetup& s, BattleField& f, int32_t damage, Events& events) {
  // Hit points stop at 0; the loss itself is not raised here.
  f.player_hp = std::max(f.player_hp - damage, 0);
  f.player_flash = kPlayerFlash;
  ++f.hit_counter;
  const int64_t limit =
      int64_t(level_percent(s.player_levels, f.player_level)) * f.player_max / 100;
  // The limit is taken from the level held before this hit. Staying in the level plays a hurt
  // voice; passing it sends the level event and the level voice instead.
  if (f.player_hp >= limit || !can_pass(s.player_levels, f.player_level)) {
    const int32_t slot = hurt_voice(s.player_character, f.player_level, f.hit_counter);
    if (slot >= 0) events.push_back({EventKind::kHurtVoice, slot});
    return;
  }
  ++f.player_level;
  events.push_back({EventKind::kPlayerLevel, f.player_level});
  events.push_back({EventKind::kVoice, kLevelVoice});
}

}  // namespace zefr::battle
