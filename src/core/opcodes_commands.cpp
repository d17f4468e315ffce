// Commands the interpreter carries out itself (pauses, yields, flags, the title mode), and
// the handlers for commands of subsystems not built yet and for opcodes nothing produces.
#include <string>

#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "script/command_table.h"
#include "state/system_values.h"

namespace zefr::op {
namespace {

// The bank byte of FLAGSET and FLAGSET2; other values are the E bank, as the compiler
// writes for other letters.
struct FlagBank {
  Bank bank;
  bool zero_stores;  // V and S keep a written zero; E and F clear the flag on zero
};

Bank flag_bank(uint8_t byte) {
  switch (byte) {
    case 1:
      return Bank::F;
    case 2:
      return Bank::V;
    case 3:
      return Bank::S;
    default:
      return Bank::E;
  }
}

bool is_flag_bank(Bank bank) {
  return bank == Bank::E || bank == Bank::F;
}

// Writes index `index` of a bank; indexes beyond the bank are passed over.
void write_bank(Engine& e, Bank bank, uint32_t index, int32_t value) {
  const BankInfo& info = bank_info(bank);
  if (index >= uint32_t(info.count)) return;
  const int number = info.base + int(index);
  if (bank == Bank::E) {
    set_bit(e.vars.e, index, value != 0);  // FLAGSET clears E flags too
  } else {
    write_variable(e.vars, number, value);
  }
}

void after_flags(Engine& e, Bank bank) {
  if (bank == Bank::E) target::rewrite_system_save(e);
}

void skip_mode_off(Engine& e) {
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
}

}  // namespace

int sleep(Step& s) {
  Engine& e = s.engine;
  const uint16_t ms = s.u16();
  if (e.vars.s[kSvEffectsHold] != 0 || (e.modes.skip_mode == 0 && e.vars.g[kGsFastEffects] == 0))
    e.modes.sleep_countdown = ms;
  if (e.modes.scene == kSceneStaffRoll) target::staff_roll_sleep(e, ms);
  s.slot.position = s.wp;
  return kStepStop;
}

int yield(Step& s) {
  s.engine.modes.extra_steps = 0;
  s.engine.modes.yield_request = 1;
  s.slot.position = s.wp;
  return kStepStop;
}

int hold(Step& s) {
  s.wp = s.next;  // the operand, when there is one, is not used
  s.slot.position = s.wp;
  return kStepStop;
}

int window_visible(Step& s) {
  s.engine.vars.s[kSvWindowVisible] = s.u8();
  return common_ending(s);
}

// FLAGSET bank,first,last,value: E and F set or clear; V and S store a non-zero value.
int flag_range(Step& s) {
  const Bank bank = flag_bank(s.u8());
  const uint16_t first = s.u16();
  const uint16_t last = s.u16();
  const int16_t value = int16_t(s.u16());
  if (!s.fault.empty()) return kStepStop;
  if (is_flag_bank(bank) || value != 0) {
    for (uint32_t index = first; index <= last; ++index) write_bank(s.engine, bank, index, value);
  }
  after_flags(s.engine, bank);
  return common_ending(s);
}

// FLAGSET2 bank,first,a0,a1..: index first + k gets a_k, zero included.
int flag_list(Step& s) {
  const Bank bank = flag_bank(s.u8());
  const uint8_t count = s.u8();
  const uint16_t first = s.u16();
  for (uint32_t k = 0; k < count && s.fault.empty(); ++k) {
    const int16_t value = int16_t(s.u16());
    if (s.fault.empty()) write_bank(s.engine, bank, first + k, value);
  }
  if (!s.fault.empty()) return kStepStop;
  after_flags(s.engine, bank);
  return common_ending(s);
}

int title_mode(Step& s) {
  Engine& e = s.engine;
  const uint8_t mode = s.u8();
  e.modes.title_mode = mode;
  Vars& v = e.vars;
  switch (mode) {
    case 0:
      target::new_game(e);
      v.s[kSvPlayState] = 1;
      v.s[kSvSaveRestriction] = 0;
      break;
    case 1:
      target::new_game(e);
      target::save_new_game(e);
      target::window_layout(e, 0);
      v.s[kSvPlayState] = 0;
      v.s[kSvSaveRestriction] = 1;
      target::stop_loops_and_effect(e);
      target::overlay_off(e);
      break;
    case 2:
      v.s[kSvPlayState] = 0;
      v.s[kSvSaveRestriction] = 1;
      break;
    case 3:
      target::new_game(e);
      v.s[kSvPlayState] = 0;
      v.s[kSvSaveRestriction] = 3;
      target::stop_music(e);
      target::stop_loops_and_effect(e);
      target::overlay_off(e);
      break;
    default:
      break;
  }
  if (mode <= 3) {
    skip_mode_off(e);
    v.s[kSvWindowVisible] = 0;
  }
  if (mode != 2 && mode <= 3) target::refresh_window_menu(e);
  return common_ending(s);
}

int dictionary(Step& s) {
  s.u16();
  return common_ending(s);
}

int unbuilt(Step& s) {
  const std::optional<std::string_view> name = opcode_name(s.opcode);
  report_unbuilt(s.engine, "command " + std::string(name.value_or("?")));
  s.wp = s.next;
  return common_ending(s);
}

int unknown(Step& s) {
  s.fail("unknown opcode " + std::to_string(s.opcode));
  return kStepStop;
}

}  // namespace zefr::op
