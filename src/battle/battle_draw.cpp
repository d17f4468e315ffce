// The battle screen, drawn every frame through the kit at the display origin.
#include "battle/battle_draw.h"

#include <algorithm>

#include "battle/battle_logic.h"

namespace zefr::battle {
namespace {

// The charge gauge grows upward from kGaugeBottom and reaches at most kGaugeH pixels.
constexpr int kGaugeX = 19, kGaugeBottom = 626, kGaugeW = 32, kGaugeH = 411;
constexpr int kBarW = 357, kBarH = 26, kBarY = 24, kPlayerBarX = 38, kEnemyBarX = 629;
constexpr int kPlayerPlateX = 72, kEnemyPlateX = 700, kPlateY = 61;
constexpr int kGuardX = 70, kGuardY = 160;
constexpr int kButtonW = 100;
constexpr int kScreenW = 1024;
// blink_shown is true for 8 frames, then false for 8 frames, as the frame counter goes up.
constexpr int kBlinkBit = 8;  // bit 3 of the frame counter

// Every coordinate is offset by the display origin, and a negative drawable index draws nothing.
struct Painter {
  Engine& e;
  int ox, oy;

  int drawable(int32_t slot) const { return e.battle.pictures[size_t(slot)].drawable; }
  // An index outside the effect frames gives -1, so an animation whose counter runs past its last
  // frame stops drawing.
  int frame(int n) const {
    return n >= 0 && n < kBattleEffectFrames ? e.battle.effect_frames[size_t(n)].drawable : -1;
  }
  // The frames come from the list picked by the current special's line; an invalid line or frame
  // gives -1.
  int special_frame(int n) const {
    const int line = e.battle.field.special.line;
    if (line < 0 || size_t(line) >= e.battle.special_frames.size()) return -1;
    const auto& frames = e.battle.special_frames[size_t(line)];
    return n >= 0 && size_t(n) < frames.size() ? frames[size_t(n)].drawable : -1;
  }
  void at(int d, int x, int y, bool transparent = true) const {
    if (d >= 0) e.kit.draw(d, ox + x, oy + y, transparent);
  }
  void cut(int d, int x, int y, int sx, int sy, int w, int h) const {
    if (d >= 0 && w > 0 && h > 0) e.kit.draw_cut(d, ox + x, oy + y, sx, sy, w, h, true);
  }
  void rotated(int d, int x, int y, double angle) const {
    if (d >= 0) e.kit.draw_rotated(d, ox + x, oy + y, 1.0, angle, true);
  }
  // Zero when the index is negative or drawable_size reports a failure.
  int width(int d) const {
    int w = 0, h = 0;
    return d >= 0 && e.kit.drawable_size(d, w, h) == 0 ? w : 0;
  }
  bool blink_shown() const { return (e.timing.frame_counter & kBlinkBit) != 0; }
};

Painter painter(Engine& e) {
  return {e, e.input.display_origin_x, e.input.display_origin_y};
}

// The letter picks one of four pictures per button, at kBtlButtons + k * 4. While a special runs,
// its button shows D and the others show B. Otherwise the hovered button shows C; hovered holds
// button + 1, so 0 means none.
char button_letter(const BattleField& f, int button) {
  if (f.special.button != 0) return f.special.button == button ? 'D' : 'B';
  if (f.hovered == button + 1) return 'C';
  const bool usable = button == 0 ? f.charge != 0 : f.usable[size_t(button - 1)];
  return usable ? 'A' : 'B';
}

void draw_buttons(const Painter& p) {
  const BattleState& b = p.e.battle;
  const BattleField& f = b.field;
  for (int k = 0; k < kBattleButtons; ++k) {
    const BattleRect& r = b.setup.buttons[size_t(k)];
    const int letter = button_letter(f, k) - 'A';
    p.at(p.drawable(kBtlButtons + k * 4 + letter), r.left, r.top);
    if (k == f.special.button && f.special.left > 0 && f.special.total > 0) {
      // The B picture covers more rows as the special runs down. For example, left 30 of total 120
      // gives 100 - 25 = 75 rows.
      const int rows = 100 - f.special.left * 100 / f.special.total;
      p.cut(p.drawable(kBtlButtons + k * 4 + 1), r.left, r.top, 0, 0, kButtonW, rows);
    }
  }
}

void draw_bars(const Painter& p) {
  const BattleState& b = p.e.battle;
  const BattleField& f = b.field;
  // Width proportional to hit points; for example, 50 of 200 gives 357 * 50 / 200 = 89 pixels.
  const int player_w = f.player_max > 0 ? f.player_hp * kBarW / f.player_max : 0;
  // At one eighth of the maximum or below, the bar is drawn only while blink_shown is true.
  if (f.player_hp > f.player_max / 8 || p.blink_shown())
    p.cut(p.drawable(kBtlHpLeft), kPlayerBarX, kBarY, 0, 0, player_w, kBarH);
  // The product is widened to 64 bits so that large enemy hit points times kBarW stay in range.
  int enemy_w = f.enemy_max > 0 ? int(int64_t(f.enemy_hp) * kBarW / f.enemy_max) : 0;
  // An enemy with any hit points left shows at least 2 pixels.
  if (f.enemy_hp != 0) enemy_w = std::max(enemy_w, 2);
  // The blink threshold is a percentage taken from the fourth special's damage. For example, 25
  // with a maximum of 1000 blinks at 250 or less. Without exactly kBattleSpecials specials it is
  // 0, and the bar blinks only at 0 or below.
  const int32_t weak = b.setup.specials.size() == kBattleSpecials ? b.setup.specials[3].damage : 0;
  if (f.enemy_hp > int64_t(f.enemy_max) * weak / 100 || p.blink_shown())
    p.cut(p.drawable(kBtlHpRight), kEnemyBarX, kBarY, 0, 0, enemy_w, kBarH);
}

// Blink of movements 3 and 4: the bullet fades out and back in over its blink.
int blink_alpha(const Bullet& b) {
  // c is the cycle at which the blink begins, and n - c is the time elapsed since. With
  // blink_length 20 (half 10), elapsed 0, 5, 10 and 15 give alpha 255, 127, 0 and 127.
  const int c = b.cycle - b.blink_length, n = b.blink, half = std::max(b.blink_length / 2, 1);
  if (n - c < half) return std::clamp((half + c - n) * 255 / half, 0, 255);
  return std::clamp((n - c - half) * 255 / half, 0, 255);
}

void draw_blocker(const Painter& p, const Blocker& k) {
  // Animation steps last 25 counts when blocker_look is 2, otherwise 17; the counter divided by
  // this rate gives the frame.
  const int look_rate = p.e.battle.setup.blocker_look == 2 ? 25 : 17;
  switch (k.type) {
    case kBlockerDropped:
    case kBlockerBroken:
    case kBlockerEnemyAttack:
    case 17:
      return p.rotated(p.frame(k.counter / look_rate), k.x, k.y, k.angle);
    case 6:
      return p.at(p.special_frame(k.counter / 17), 100, k.y - 150);
    case 7:
      return p.at(p.special_frame(k.counter / 16), k.x - 96, k.y - 96);
    case 8:
      // Types 8 and 24 draw the frame twice, 50 pixels above and below the blocker.
      p.rotated(p.frame(k.counter / 17), k.x, k.y - 50, k.angle);
      return p.rotated(p.frame(k.counter / 17), k.x, k.y + 50, k.angle);
    case 12:
    case 22:
      return p.at(p.special_frame(k.counter / 17), 0, k.y - 150);
    case 15:
      return p.at(p.special_frame(k.counter / 14), 0, k.y - 120);
    case 19:
      return p.at(p.special_frame(k.counter / 14), 0, k.y - 300);
    case 24:
      p.rotated(p.special_frame(k.counter / 17), k.x, k.y - 50, k.angle);
      return p.rotated(p.special_frame(k.counter / 17), k.x, k.y + 50, k.angle);
    // Other types draw nothing.
    default:
      return;
  }
}

}  // namespace

void draw_screen(Engine& e) {
  const Painter p = painter(e);
  // The background is drawn without transparency; every later layer is drawn over it with
  // transparency.
  p.at(p.drawable(kBtlBackground), 0, 0, false);
  p.at(p.drawable(kBtlPortraits), 0, 0);
  p.at(p.drawable(kBtlFrame), 0, 0);
  p.at(p.drawable(kBtlPlateLeft), kPlayerPlateX, kPlateY);
  p.at(p.drawable(kBtlPlateRight), kEnemyPlateX, kPlateY);
  const BattleField& f = e.battle.field;
  // For example, charge 30 of 60 gives 205 rows. They are cut from source row kGaugeH - h so the
  // bottom of the picture shows, and drawn starting at kGaugeBottom - h.
  const int h = f.charge_max > 0 ? std::clamp(f.charge * kGaugeH / f.charge_max, 0, kGaugeH) : 0;
  p.cut(p.drawable(kBtlChargeGauge), kGaugeX, kGaugeBottom - h, 0, kGaugeH - h, kGaugeW, h);
  draw_bars(p);
  draw_buttons(p);
}

void draw_bullets(Engine& e) {
  const Painter p = painter(e);
  for (const Bullet& b : e.battle.field.bullets) {
    switch (b.state) {
      case kBulletAppearing:
        // The appear animation starts at frame 36 when hits is below 2, otherwise at frame 42, and
        // advances one frame per 42 of fade.
        p.at(p.frame((b.hits < 2 ? 36 : 42) + b.fade / 42), b.x, b.y);
        break;
      case kBulletFlying: {
        // The picture offset is 3 for the trap movement, 1 when hits is below 2, and 2 otherwise.
        const int n = b.movement == kTrapMovement ? 3 : b.hits < 2 ? 1 : 2;
        const bool blinking =
            (b.movement == 3 || b.movement == 4) && b.blink > b.cycle - b.blink_length;
        // The blend is set only around this bullet and reset right after, so later drawing is
        // opaque.
        if (blinking) e.kit.set_blend(BlendMode::Alpha, blink_alpha(b));
        p.at(p.drawable(kBtlBullet0 + n), b.x, b.y);
        if (blinking) e.kit.set_blend(BlendMode::None, 255);
        break;
      }
      case kBulletDestroyed:
        p.at(p.frame(48 + b.fade / 32), b.x, b.y);
        break;
      case kBulletHitPlayer:
        p.at(p.frame(15 + b.fade / 32), b.x - 96, b.y - 96);
        break;
      default:
        break;
    }
  }
}

void draw_field(Engine& e) {
  const Painter p = painter(e);
  const BattleField& f = e.battle.field;
  // Cycles through frames 64 to 67, one step per 2 guard counts.
  if (f.guard != 0) p.at(p.frame(64 + (f.guard / 2) % 4), kGuardX, kGuardY);
  draw_bullets(e);
  for (const Blocker& k : f.blockers) draw_blocker(p, k);
}

// Drawing also counts each flash down, so the flash fades out. Alpha is min(255, flash * 32): 10
// gives 255 and 4 gives 128.
void draw_flashes(Engine& e) {
  const Painter p = painter(e);
  BattleField& f = e.battle.field;
  if (f.charge_mode != 0 && !f.full) p.at(p.drawable(kBtlChargingFrame), 0, 0);
  if (f.enemy_flash != 0) {
    const int d = p.drawable(kBtlDamageRight);
    e.kit.set_blend(BlendMode::Alpha, std::min(255, f.enemy_flash * 32));
    // The enemy damage picture is placed against the right edge of the screen using its own width.
    p.at(d, kScreenW - p.width(d), 0);
    --f.enemy_flash;
  }
  if (f.player_flash != 0) {
    e.kit.set_blend(BlendMode::Alpha, std::min(255, f.player_flash * 32));
    p.at(p.drawable(kBtlDamageLeft), 0, 0);
    --f.player_flash;
  }
  // The blend is reset so later drawing is not affected by the last flash alpha.
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr::battle
