/*
 * Builds a plain-text picture of the engine for a headless run: every non-zero variable bank by
 * bank, then the mode values, the quit flag and slot 0's script and position. The text is then
 * written to a file with write_file_atomic.
 */
#include "core/state_dump.h"

#include <span>

#include "platform/files.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// Appends one NAME=VALUE line; int64_t holds any int32_t field unchanged.
void line(std::string& out, std::string_view name, int64_t value) {
  out += name;
  out += '=';
  out += std::to_string(value);
  out += '\n';
}

// Every non-zero variable of the banks below the constants, under its scenario name.
void dump_variables(std::string& out, const Engine& engine) {
  for (const BankInfo& bank : kBanks) {
    if (bank.bank == Bank::Q) continue;  // random numbers, not stored values
    for (int index = 0; index < bank.count; ++index) {
      // read_operand takes an absolute operand number, so the bank's base is added to the index.
      const int32_t value = read_operand(engine.vars, bank.base + index);
      if (value == 0) continue;
      std::string name(1, bank.letter);
      // L variables are named row.column; with kListColumns of, say, 8, index 23 prints as L2.7.
      name += bank.bank == Bank::L ? std::to_string(index / kListColumns) + "." +
                                         std::to_string(index % kListColumns)
                                   : std::to_string(index);
      line(out, name, value);
    }
  }
}

}  // namespace

std::string dump_state(const Engine& engine) {
  std::string out;
  dump_variables(out, engine);
  const Modes& m = engine.modes;
  line(out, "scene", m.scene);
  line(out, "overlay", m.overlay);
  line(out, "wait_kind", m.wait_kind);
  line(out, "busy", m.busy);
  line(out, "play_state", engine.vars.s[kSvPlayState]);
  line(out, "title_mode", m.title_mode);
  line(out, "confirmation", m.confirmation_open);
  line(out, "system_menu", engine.system_menus.menu);
  line(out, "display_mode", m.display_mode);
  line(out, "quit", engine.timing.quit);
  const ScriptSlot& main = engine.slots.slot[0];
  out += "position=" + main.name + ":" + std::to_string(main.position) + "\n";
  return out;
}

bool write_state_dump(const Engine& engine, const std::string& path, std::string& error) {
  const std::string text = dump_state(engine);
  // The span only views the string's bytes.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return write_file_atomic(path, bytes, error);
}

}  // namespace zefr
