// The player's hand in the battle: a click drops a blocker into the field, attacks the enemy,
// starts charging, raises the guard or starts a special; the pointer lights the usable buttons;
// letting go stops charging and the guard.
#include <algorithm>

#include "battle/battle_rules.h"

namespace zefr::battle {
namespace {

// Effect numbers sent with the kOverlap events of a drop and of an attack on the enemy.
constexpr int32_t kDropOverlap = 0, kAttackOverlap = 1;
constexpr int32_t kGuardVoice = 10, kChargingVoice = 12, kDropVoices = 20;
// Widens the drop field past start_x, and sets where special 3's drop starts to hurt the enemy.
constexpr int32_t kFieldMargin = 64;
// The kObjectAt offset is the click position measured from this point.
constexpr int32_t kObjectCentreX = 512, kObjectCentreY = 384;

// The fixed comic-symbol objects of the two specials that show themselves.
constexpr const char* kSpecial16Object = "BATTLE_SP16";
constexpr const char* kSpecial20Object = "BATTLE_SP20";

// Order matters: the angle draws from the random source, and the serial takes the drop counter
// before it grows. That counter's parity also picks paired voices.
void place(BattleField& f, Blocker& k, int x, int y, int32_t type) {
  k.x = x;
  k.y = y;
  k.counter = 0;
  k.angle = random_angle(f);
  k.serial = f.drop_counter++;
  k.type = type;
}

// With highest set, the search runs from the end of the list; otherwise it runs from the start. It
// returns null when no blocker is ready, and the caller then skips placing one.
Blocker* ready_blocker(BattleField& f, bool highest) {
  auto ready = [](const Blocker& k) { return k.type == kBlockerReady; };
  if (highest) {
    const auto it = std::find_if(f.blockers.rbegin(), f.blockers.rend(), ready);
    return it == f.blockers.rend() ? nullptr : &*it;
  }
  const auto it = std::find_if(f.blockers.begin(), f.blockers.end(), ready);
  return it == f.blockers.end() ? nullptr : &*it;
}

// A weighted pick over r in 0 to 99. With weights 30 and 50, r = 45 leaves 15 after the first and
// goes below 0 at the second, giving slot kDropVoices + 1. An r at or above the weights' total
// plays nothing.
void drop_voice(const BattleSetup& s, BattleField& f, Events& events) {
  int32_t r = random_below(f, 100);
  for (size_t i = 0; i < s.drop_voices.size(); ++i) {
    r -= s.drop_voices[i].weight;
    if (r < 0) {
      events.push_back({EventKind::kVoice, kDropVoices + int32_t(i)});
      return;
    }
  }
}

// A blocker dropped into the field: its type and action follow the active special.
void drop(const BattleSetup& s, BattleField& f, Blocker& k, int x, int y, Events& events) {
  const int32_t kind = f.special.kind;
  const int32_t damage = f.special.damage;
  // Kind 0 is the plain drop with its effect and voice. Other kinds set a fixed blocker type, or
  // the kind itself, and most also hurt the enemy with the special's damage.
  switch (kind) {
    case 0:
      place(f, k, x, y, kBlockerDropped);
      events.push_back({EventKind::kOverlap, kDropOverlap});
      drop_voice(s, f, events);
      return;
    case 2:
      place(f, k, x, y, 6);
      events.push_back({EventKind::kOneShot, 4});
      return enemy_damage(s, f, damage, events);
    case 3:
      place(f, k, x, y, 7);
      events.push_back({EventKind::kOneShot, 5});
      // Special 3 hurts the enemy only when the drop lies right of start_x minus the margin.
      if (x > s.start_x - kFieldMargin) enemy_damage(s, f, damage, events);
      return;
    case 9:
      place(f, k, x, y, 8);
      events.push_back({EventKind::kOneShot, 5});
      return;
    case 12:
    case 15:
    case 19:
    case 22:
      place(f, k, x, y, kind);
      enemy_damage(s, f, damage, events);
      events.push_back({EventKind::kSpecialSound, f.special.line});
      return;
    case 16:
    case 20:
      place(f, k, x, y, kind);
      events.push_back({EventKind::kObjectAt, 0, kind == 16 ? kSpecial16Object : kSpecial20Object,
                        x - kObjectCentreX, y - kObjectCentreY});
      return enemy_damage(s, f, damage, events);
    case 17:
      // Kind 17 only places its blocker: no damage and no event.
      return place(f, k, x, y, 17);
    case 24:
      place(f, k, x, y, 24);
      events.push_back({EventKind::kOneShot, 4});
      return;
    // Unlisted kinds drop a plain blocker but send no effect or voice.
    default:
      return place(f, k, x, y, kBlockerDropped);
  }
}

void start_special(const BattleSetup& s, BattleField& f, Events& events) {
  const int32_t k = f.hovered - 2;
  if (k < 0 || size_t(k) >= s.specials.size()) return;
  const BattleSpecialLine& line = s.specials[size_t(k)];
  BattleSpecial& sp = f.special;
  sp.button = f.hovered - 1;
  sp.kind = line.kind;
  sp.damage = line.damage;
  sp.left = sp.total = line.duration;
  sp.line = k;
  // The cost is a percent of charge_max: a cost of 30 with charge_max 200 removes 60.
  f.charge -= int32_t(int64_t(line.cost) * f.charge_max / 100);
  if (!line.object.empty()) events.push_back({EventKind::kObject, 0, line.object});
  // The last button ends the fight. The battle frame's settle then turns kBattleWinning into the
  // win object.
  if (f.hovered == kBattleButtons) {
    f.result = kBattleWinning;
    f.enemy_hp = 0;
  }
}

}  // namespace

void click(const BattleSetup& s, BattleField& f, int x, int y, Events& events) {
  // The drop field runs from line_x to start_x plus the margin across, and spans all kBattleLanes
  // lanes of lane_step pixels down.
  const bool in_field = x >= s.line_x && x < s.start_x + kFieldMargin && y >= s.lane_y &&
                        y < s.lane_y + kBattleLanes * s.lane_step;
  // The checks below are independent, so one click can trigger several of them in this order.
  if (in_field)
    if (Blocker* k = ready_blocker(f, true)) drop(s, f, *k, x, y, events);
  if (s.enemy_rect.holds(x, y)) {
    // The attack takes the lowest ready blocker, but the damage is dealt even when none is ready.
    if (Blocker* k = ready_blocker(f, false)) {
      place(f, *k, x, y, kBlockerEnemyAttack);
      events.push_back({EventKind::kOverlap, kAttackOverlap});
    }
    const int32_t kind = f.special.kind;
    // During specials 2, 3 and 9, the hand's hit uses the special's damage instead of the player's
    // power.
    const bool special_hand = kind == 2 || kind == 3 || kind == 9;
    enemy_damage(s, f, special_hand ? f.special.damage : f.player_power, events);
  }
  if (s.charge_rect.holds(x, y)) {
    f.charge_mode = 1;
    events.push_back({EventKind::kVoice, paired_voice(s, f, kChargingVoice)});
  }
  // hovered is 1 only when hover found charge on the gauge, so the guard needs both a nonzero
  // gauge at hover time and a positive one now.
  if (f.hovered == 1 && f.charge > 0) {
    f.guard = 1;
    f.charge_mode = 2;
    events.push_back({EventKind::kVoice, paired_voice(s, f, kGuardVoice)});
  }
  // A new special starts only once the current one has no time left.
  if (f.hovered >= 2 && f.hovered <= kBattleButtons && f.special.left <= 0)
    start_special(s, f, events);
}

void hover(const BattleSetup& s, BattleField& f, int x, int y) {
  // The first button holding the pointer decides. An unusable button leaves 0 and still ends the
  // search.
  f.hovered = 0;
  for (int k = 0; k < kBattleButtons; ++k) {
    const BattleRect& r = s.buttons[size_t(k)];
    if (!r.holds(x, y)) continue;
    if (k == 0)
      f.hovered = f.charge != 0 ? 1 : 0;
    else
      f.hovered = f.usable[size_t(k - 1)] ? k + 1 : 0;
    return;
  }
}

void release(BattleField& f) {
  // Both stop together, whichever of them the click started.
  f.charge_mode = 0;
  f.guard = 0;
}

}  // namespace zefr::battle
