// One 16 ms logic step of the battle and the bookkeeping that follows it in the frame.
#include <algorithm>

#include "battle/battle_rules.h"

namespace zefr::battle {
namespace {

// Effect indexes the step asks for through events; sound playback maps them to loaded sounds.
constexpr int32_t kDestroyedOverlap = 2, kLaunchOverlap = 3;
constexpr int32_t kBrokenOneShot = 8, kHitPlayerOneShot = 9;
// Half-widths and half-heights of the hit areas that hit_test checks for blocker types with fixed
// reach.
constexpr int32_t kWideBand = 80, kNarrowBand = 64, kBlastHalf = 128, kTallHalf = 384;

// Holds the setup, the field and the event list for one step. The setup is only read; the field
// and the events are changed in place.
class Stepper {
 public:
  Stepper(const BattleSetup& s, BattleField& f, Events& events) : s_(s), f_(f), events_(events) {}

  // A bullet launched here is handled in the same step's bullet pass. The blockers' resting runs
  // after the hit tests, and the loss is raised once because the result is checked first.
  void run() {
    launches();
    for (Bullet& b : f_.bullets) bullet(b);
    blockers();
    special();
    f_.spawn_clock += kBattleStepMs;
    if (f_.player_hp <= 0 && f_.result != kBattleLost) {
      f_.player_hp = 0;
      f_.result = kBattleLost;
      events_.push_back({EventKind::kLost});
      events_.push_back({EventKind::kObject, 0, s_.lose_object});
    }
  }

 private:
  int32_t attack_count() const { return int32_t(s_.attacks.size()); }

  // The attacks of the current phase: phase 0 from the loop index up to the first phase.
  int32_t phase_end() const {
    // Phase p above 0 plays attacks phases[p-1].start to phases[p-1].end. Phase 0 runs up to
    // phases[0].start, or over the whole list when there are no phases.
    if (f_.phase == 0) return s_.phases.empty() ? attack_count() : s_.phases[0].start;
    return s_.phases[size_t(f_.phase - 1)].end;
  }
  int32_t phase_restart() const {
    return f_.phase == 0 ? s_.loop_index : s_.phases[size_t(f_.phase - 1)].start;
  }

  // Keeps launching while spawn_clock covers launch_delay. At most n + 1 launches happen before
  // the clock is zeroed: with three attacks all at delay 0, the fourth pass resets it.
  void launches() {
    const int32_t n = attack_count();
    // Attacks with no delay launch together; one pass over the list is the most a step takes,
    // so a list whose delays are all 0 cannot hold the step for ever.
    for (int32_t launched = 0; f_.spawn_clock >= f_.launch_delay; ++launched) {
      if (n == 0 || launched > n) {
        f_.spawn_clock = 0;
        return;
      }
      f_.spawn_clock -= f_.launch_delay;
      // Falling below the next phase's threshold starts that phase: its object plays and the
      // cursor jumps to its first attack.
      if (size_t(f_.phase) < s_.phases.size() &&
          f_.enemy_hp < s_.phases[size_t(f_.phase)].threshold) {
        const BattlePhase& p = s_.phases[size_t(f_.phase)];
        if (!p.object.empty()) events_.push_back({EventKind::kObject, 0, p.object});
        f_.cursor = p.start;
        ++f_.phase;
      }
      if (f_.cursor >= phase_end()) f_.cursor = phase_restart();
      // Guards against a phase range that reaches past the list.
      if (f_.cursor >= n) f_.cursor = 0;
      const BattleAttack& a = s_.attacks[size_t(f_.cursor)];
      ++f_.cursor;
      // The next delay comes from the attack after this one. Past the end it comes from the loop
      // attack: with 4 attacks and loop_index 1, the cursor reaching 4 takes attacks[1].delay.
      f_.launch_delay = s_.attacks[size_t(f_.cursor < n ? f_.cursor : s_.loop_index)].delay;
      // An attack with 0 hits launches nothing and ends this step's launches; the remaining clock
      // carries over.
      if (a.hits == 0) return;
      const auto free = std::find_if(f_.bullets.begin(), f_.bullets.end(),
                                     [](const Bullet& b) { return b.state == kBulletFree; });
      // With no free bullet the attack is still used up and simply skipped.
      if (free == f_.bullets.end()) return;
      launch(*free, a);
    }
  }

  // Positions are kept in hundredths in fx and fy, while x and y are whole pixels. Movements 3 and
  // 4 turn extra into a blink length and drop acceleration.
  void launch(Bullet& b, const BattleAttack& a) {
    b = Bullet{};
    b.state = kBulletAppearing;
    b.hits = a.hits;
    b.x = s_.start_x;
    b.y = s_.lane_y + a.lane * s_.lane_step;
    b.fx = b.x * 100;
    b.fy = b.y * 100;
    b.speed = a.speed;
    b.vertical_speed = a.vertical_speed;
    b.movement = a.movement;
    b.acceleration = a.extra;
    events_.push_back({EventKind::kOverlap, kLaunchOverlap});
    if (a.movement == 1) b.swing = 6;
    if (a.movement == 2) b.swing = 10;
    if (a.movement == 3 || a.movement == 4) {
      b.blink_length = a.extra / 100;
      // extra 350 gives 3, extra 50 gives 0 and so 10, and extra 150 gives 1, which is raised to
      // 2.
      if (b.blink_length == 0) b.blink_length = 10;
      if (b.blink_length < 2) b.blink_length = 2;
      b.acceleration = 0;
      b.cycle = a.movement == 3 ? 30 : 60;
    }
  }

  void bullet(Bullet& b) {
    switch (b.state) {
      case kBulletAppearing:
        // Each step adds 16, so 16 steps carry fade across 255 into flying.
        b.fade += 16;
        if (b.fade > 255) {
          b.fade = 255;
          b.state = kBulletFlying;
        }
        // While special 16 or 19 is active, appearing bullets already move up and down and are
        // hit-tested.
        if (special_active(f_, 16) || special_active(f_, 19)) {
          vertical(b);
          meet(b);
        }
        return;
      case kBulletFlying:
        // The bullet moves left by speed hundredths per step, and speed grows by acceleration each
        // step.
        b.fx -= b.speed;
        b.speed += b.acceleration;
        b.x = b.fx / 100;
        vertical(b);
        meet(b);
        return;
      case kBulletDestroyed:
      case kBulletHitPlayer:
        b.fade += 32;
        // Once the fade has run past 255, the slot is reset to a default Bullet.
        if (b.fade > 255) b = Bullet{};
        return;
      default:
        return;
    }
  }

  // Movements 1 and 2 swing: swing is added to fy each step and moves by 1, turning back once it
  // passes -6 or 6 (or -10 or 10 for movement 2).
  void vertical(Bullet& b) {
    switch (b.movement) {
      case 1:
      case 2: {
        const int32_t turn = b.movement == 1 ? 6 : 10;
        b.fy += b.swing * 100;
        b.swing += b.direction == 0 ? -1 : 1;
        if (b.swing < -turn) b.direction = 1;
        if (b.swing > turn) b.direction = 0;
        break;
      }
      case 3:
      case 4:
        if (++b.blink > b.cycle) b.blink = 0;
        straight(b);
        break;
      case 0:
      case kTrapMovement:
        straight(b);
        break;
      default:
        break;
    }
    b.y = b.fy / 100;
  }

  // Bounces off the top lane line and the last lane's line by flipping the vertical speed, and
  // only while the bullet is moving outward.
  void straight(Bullet& b) {
    b.fy += b.vertical_speed;
    const int32_t y = b.fy / 100;
    if ((y < s_.lane_y && b.vertical_speed < 0) ||
        (y >= s_.lane_y + (kBattleLanes - 1) * s_.lane_step && b.vertical_speed > 0))
      b.vertical_speed = -b.vertical_speed;
  }

  // The hit tests against the blockers, then the player line.
  void meet(Bullet& b) {
    const bool blinking = b.movement == 3 || b.movement == 4;
    // Blinking bullets cannot be hit in the last blink_length steps of each cycle: cycle 30 with
    // length 10 skips blink 21 to 30.
    if (blinking && b.blink > b.cycle - b.blink_length) return;
    for (int j = 0; j < s_.blocker_count; ++j) hit_test(b, f_.blockers[size_t(j)]);
    // Only a bullet left of line_x reaches the player's line.
    if (b.x >= s_.line_x) return;
    const bool sweeping = special_active(f_, 17);
    // Guard, a trap bullet or the sweeping special destroy the bullet instead of hurting the
    // player.
    if (f_.guard != 0 || trap(b) || sweeping) {
      destroy(b);
      if (sweeping) overlap();
      return;
    }
    b.state = kBulletHitPlayer;
    b.fade = 0;
    events_.push_back({EventKind::kOneShot, kHitPlayerOneShot});
    player_damage(s_, f_, f_.enemy_power, events_);
  }

  static bool trap(const Bullet& b) { return b.movement == kTrapMovement; }
  // within excludes both ends, while band includes the lower end.
  static bool within(int32_t d, int32_t half) { return -half < d && d < half; }
  static bool band(int32_t d, int32_t half) { return -half <= d && d < half; }

  void hit_test(Bullet& b, Blocker& k) {
    // Compares the bullet's position plus 32 on each axis with the blocker's position; r is the
    // setup's radius.
    const int32_t dx = b.x + 32 - k.x, dy = b.y + 32 - k.y, r = s_.radius;
    switch (k.type) {
      case kBlockerDropped:
        if (within(dx, r) && within(dy, r)) trap(b) ? trap_stopped(b) : absorb(b, k);
        return;
      case 6:
      case 15:
      case 22:
        if (!band(dy, kWideBand)) return;
        destroy(b);
        if (trap(b)) penalty();
        return;
      case 7:
        if (within(dx, 2 * r) && within(dy, 2 * r)) destroy_with_sound(b);
        return;
      case 8:
      case 24:
        if (within(dx, r) && within(dy, 2 * r)) destroy_with_sound(b);
        return;
      case 12:
        if (!band(dy, kWideBand)) return;
        if (trap(b)) return trap_stopped(b);
        // While the bullet stays in this band, it loses one hit each step until none are left.
        if (--b.hits <= 0) destroy_with_sound(b);
        return;
      case 16:
        if (within(dx, kBlastHalf) && within(dy, kTallHalf)) blasted(b);
        return;
      case 17:
        if (within(dx, r) && within(dy, r) && !trap(b)) absorb(b, k);
        return;
      case 19:
        if (band(dy, kNarrowBand)) blasted(b);
        return;
      case 20:
        if (within(dx, kBlastHalf) && within(dy, kBlastHalf)) blasted(b);
        return;
      default:
        return;
    }
  }

  void destroy(Bullet& b) {
    b.state = kBulletDestroyed;
    b.fade = 0;
  }
  void overlap() { events_.push_back({EventKind::kOverlap, kDestroyedOverlap}); }
  void destroy_with_sound(Bullet& b) {
    destroy(b);
    overlap();
  }
  // Costs the player the setup's penalty and then also applies player_damage with the enemy's
  // power.
  void penalty() {
    f_.player_hp -= s_.penalty;
    overlap();
    player_damage(s_, f_, f_.enemy_power, events_);
  }
  void trap_stopped(Bullet& b) {
    destroy(b);
    penalty();
  }
  void blasted(Bullet& b) { trap(b) ? trap_stopped(b) : destroy_with_sound(b); }

  // A bullet with two or more hits breaks the blocker, loses one hit and keeps going. A last-hit
  // bullet is destroyed and adds charge_gain, capped at charge_max.
  void absorb(Bullet& b, Blocker& k) {
    if (b.hits >= 2) {
      k.type = kBlockerBroken;
      --b.hits;
      events_.push_back({EventKind::kOneShot, kBrokenOneShot});
      return;
    }
    destroy(b);
    f_.charge = std::min(f_.charge + f_.charge_gain, f_.charge_max);
    overlap();
  }

  void blockers() {
    // Boosting allows three blockers past blocker_count and doubles the charge rate.
    const bool boosted = special_active(f_, 4) || special_active(f_, 5);
    const int32_t limit = s_.blocker_count + (boosted ? 3 : 0);
    bool charged = false;
    for (int j = 0; j < kBattleBlockers; ++j) {
      Blocker& k = f_.blockers[size_t(j)];
      switch (k.type) {
        case kBlockerCharging:
          // Only the first charging blocker below the limit advances in each step.
          if (charged || j >= limit) break;
          charged = true;
          k.counter += s_.charge_rate * (boosted ? 2 : 1);
          if (k.counter > 255) k.type = kBlockerReady;
          break;
        case kBlockerDropped:
        case kBlockerBroken:
        case kBlockerEnemyAttack:
          rest(k, s_.rest_rate);
          break;
        case 16:
        case 20:
          // Types 16 and 20 end whatever special is active when they begin resting.
          f_.special.kind = 0;
          f_.special.left = 0;
          f_.special.button = 0;
          rest(k, 16);
          break;
        case 6:
        case 7:
        case 8:
        case 12:
        case 15:
        case 17:
        case 19:
        case 22:
        case 24:
          rest(k, 16);
          break;
        default:
          break;
      }
    }
  }

  // At rate 16 a counter starting from 0 needs 16 steps to reach 255 and go back to charging.
  static void rest(Blocker& k, int32_t rate) {
    k.counter += rate;
    if (k.counter >= 255) {
      k.type = kBlockerCharging;
      k.counter = 0;
    }
  }

  void special() {
    BattleSpecial& sp = f_.special;
    // Returns only when there is no kind and no time left. A kind that has been dealt still counts
    // left down.
    if (sp.kind == 0 && sp.left <= 0) return;
    switch (sp.kind) {
      case 1:
      case 5:
      case 11:
        enemy_damage(s_, f_, sp.damage, events_);
        sp.kind = 0;
        break;
      case 4:
      case 8:
      case 10:
      case 14:
      case 18:
      case 21:
        enemy_damage(s_, f_, sp.damage, events_);
        // These kinds always bring the enemy's hp to 0 after the damage.
        f_.enemy_hp = 0;
        sp.kind = 0;
        break;
      case 6:
      case 7:
        for (Bullet& b : f_.bullets)
          if (b.state == kBulletFlying) destroy(b);
        enemy_damage(s_, f_, sp.damage, events_);
        sp.kind = 0;
        break;
      case 13:
      case 23:
        for (Bullet& b : f_.bullets)
          if ((b.state == kBulletAppearing || b.state == kBulletFlying) && !trap(b)) destroy(b);
        enemy_damage(s_, f_, sp.damage, events_);
        sp.kind = 0;
        break;
      default:
        break;
    }
    if (--sp.left <= 0) {
      sp.kind = 0;
      sp.left = 0;
      sp.button = 0;
    }
    // While a special runs, every blocker from blocker_count up to kBattleBlockers is reset each
    // step.
    for (int j = std::max(s_.blocker_count, 0); j < kBattleBlockers; ++j)
      f_.blockers[size_t(j)] = Blocker{};
  }

  const BattleSetup& s_;
  BattleField& f_;
  Events& events_;
};

}  // namespace

// A fresh Stepper per call; no state is kept between steps except what is in field.
void step(const BattleSetup& setup, BattleField& field, Events& events) {
  Stepper(setup, field, events).run();
}

void after_step(const BattleSetup& s, BattleField& f) {
  // Mode 1 adds one charge per call up to the maximum. Mode 2 drains one, and running dry also
  // ends the guard.
  if (f.charge_mode == 1) f.charge = std::min(f.charge + 1, f.charge_max);
  if (f.charge_mode == 2 && --f.charge < 0) {
    f.charge = 0;
    f.guard = 0;
  }
  const int32_t percent = percent_of(f.charge, f.charge_max);
  for (size_t k = 0; k < f.usable.size(); ++k) {
    f.usable[k] = k < s.specials.size() && percent >= s.specials[k].need;
    // Special 3 also needs the enemy at or below damage percent of max hp. With enemy_max 1000 and
    // damage 30, it opens at hp 300; the product is taken in 64 bits.
    if (k == 3 && f.usable[k])
      f.usable[k] = f.enemy_hp <= int64_t(f.enemy_max) * s.specials[k].damage / 100;
  }
  // The guard counts up each call while it is active.
  if (f.guard != 0) ++f.guard;
}

}  // namespace zefr::battle
