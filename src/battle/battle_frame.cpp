// The battle's frame and input: the frame draws the screen, catches up the logic steps the
// frame owes (one per 16 ms, so the battle's speed does not follow the display's) and carries
// out what they asked for; input reaches the rules with the pointer in game-screen pixels.
#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_resources.h"
#include "battle/battle_rules.h"
#include "graphics/manpu.h"

namespace zefr {

namespace {

constexpr int kResultVariable = 100;
constexpr int32_t kWon = 1, kLost = 2;
constexpr int kGaugeFullVoice = 14;

void draw_objects(Engine& e) {
  draw_manpu_layer(e, 0);
  draw_manpu_layer(e, 1);
}

// The result decided: the win object first, then the end with V100 once no object runs.
bool settle(Engine& e) {
  BattleField& f = e.battle.field;
  switch (f.result) {
    case kBattleWinning:
      f.result = kBattleWon;
      battle::carry_out(e, {{battle::EventKind::kObject, 0, e.battle.setup.win_object}});
      return true;
    case kBattleWon:
    case kBattleLost:
      e.vars.v[kResultVariable] = int16_t(f.result == kBattleWon ? kWon : kLost);
      end_battle(e);
      return true;
    default:
      return false;
  }
}

void run_steps(Engine& e) {
  BattleState& b = e.battle;
  b.pending_steps += e.timing.frame_skip + 1;
  battle::Events events;
  while (b.pending_steps > 0 && b.running) {
    --b.pending_steps;
    events.clear();
    battle::step(b.setup, b.field, events);
    battle::after_step(b.setup, b.field);
    battle::carry_out(e, events);
  }
}

void gauge_full(Engine& e) {
  BattleField& f = e.battle.field;
  if (f.charge < f.charge_max) f.full = false;
  if (f.charge != f.charge_max || f.full) return;
  f.full = true;
  battle::carry_out(
      e, {{battle::EventKind::kVoice, battle::paired_voice(e.battle.setup, f, kGaugeFullVoice)}});
}

}  // namespace

void battle_frame(Engine& e) {
  if (!e.battle.running) return;
  battle::draw_screen(e);
  if (e.modes.confirmation_open != 0) return;
  if (e.modes.object_mode != 0) {
    battle::draw_bullets(e);
    return draw_objects(e);
  }
  if (settle(e)) return;
  run_steps(e);
  battle::draw_field(e);
  gauge_full(e);
  battle::draw_flashes(e);
  draw_objects(e);
}

void battle_click(Engine& e, int buttons) {
  if ((buttons & kMouseLeft) == 0 || e.modes.object_mode != 0 || !e.battle.running) return;
  battle::Events events;
  battle::click(e.battle.setup, e.battle.field, e.input.mouse_x, e.input.mouse_y, events);
  battle::carry_out(e, events);
}

void battle_release(Engine& e) {
  if (e.battle.running) battle::release(e.battle.field);
}

void battle_hover(Engine& e) {
  if (e.battle.running)
    battle::hover(e.battle.setup, e.battle.field, e.input.mouse_x, e.input.mouse_y);
}

}  // namespace zefr
