// Helpers the logic step and the input share; not for callers outside the battle's rules.
#pragma once

#include "battle/battle_logic.h"

namespace zefr::battle {

// A number from 0 to n - 1 from the field's own random source.
int32_t random_below(BattleField& field, int32_t n);
// A new blocker's angle: a whole number of degrees from -45 to 59, in radians.
double random_angle(BattleField& field);
// The second voice of a pair only for player character 2, by the drop counter's lowest bit.
int32_t paired_voice(const BattleSetup& setup, const BattleField& field, int32_t first);
bool special_active(const BattleField& field, int32_t kind);

}  // namespace zefr::battle
