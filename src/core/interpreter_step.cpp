// The interpreter's step: which slot runs, whether the script may run now, the fetch of one
// record, and the hand-over to the opcode's handler.
#include "core/interpreter_step.h"

#include <cstdio>
#include "core/interpreter.h"
#include "core/opcodes.h"
#include "state/system_values.h"

namespace zefr {

// A read past the end records a fault, returns 0 and leaves wp where it was. The handler runs on,
// and interpreter_step checks the fault after it returns.
uint8_t Step::u8() {
  if (wp >= code().size()) {
    fail("record runs past the code end");
    return 0;
  }
  return code()[wp++];
}

// Little-endian: bytes 0x34 then 0x12 give 0x1234.
uint16_t Step::u16() {
  const uint16_t low = u8();
  return uint16_t(low | u8() << 8);
}

// Four bytes, lowest first, reinterpreted as signed.
int32_t Step::i32() {
  uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= uint32_t(u8()) << shift;
  return int32_t(value);
}

// kNoString gives an empty string without a fault; any other index past the table faults.
std::string Step::text(uint16_t index) {
  if (index == kNoString) return {};
  if (index >= slot.strings.size()) {
    fail("string index " + std::to_string(index) + " outside the string table");
    return {};
  }
  return slot.strings[index];
}

// Errors inside the expression are reported as script errors and do not stop the script. Only
// ending at or past the code end is a fault.
bool Step::evaluate(EvalMode mode) {
  size_t pos = wp;
  const bool verdict = zefr::evaluate(code(), pos, mode, engine.vars, [this](std::string_view m) {
    report_script_error(engine, m);
  });
  // Well-formed code always keeps its closing zero byte after the last expression.
  if (pos >= code().size()) fail("expression runs past the code end");
  wp = uint32_t(pos);
  return verdict;
}

// A target outside the code faults and leaves wp unchanged.
void Step::jump(uint32_t target) {
  if (target >= code().size()) {
    fail("jump to " + std::to_string(target) + " outside the code");
    return;
  }
  wp = target;
}

// Keeps the first fault of the step; later ones are dropped.
void Step::fail(std::string_view why) {
  if (fault.empty()) fault = why;
}

// The only place a handler's working position becomes the slot's position, so a handler that skips
// it runs the same record again.
int common_ending(Step& step) {
  step.engine.run.just_loaded = 0;
  step.slot.position = step.wp;
  return step.engine.vars.s[kSvOneCommandPerFrame] != 0 ? kStepStop : kStepGoOn;
}

bool sub_script_running(const Engine& engine) {
  return engine.vars.s[kSvSubScript] != 0;
}

namespace {

// Busy holds the script according to system value 12: 0 any busy value, 1 only busy 1 and 2,
// anything else never.
bool busy_blocks(const Engine& engine) {
  // Rule 0 blocks on any busy value, rule 1 only on busy 1 and 2.
  const int32_t busy = engine.modes.busy;
  switch (engine.vars.s[kSvBusyRule]) {
    case 0:
      return busy != 0;
    case 1:
      return busy == 1 || busy == 2;
    default:
      return false;
  }
}

bool script_may_run(const Engine& engine) {
  const Modes& m = engine.modes;
  if (m.object_mode != 0 || m.system_menu_state == kSystemMenuOpen) return false;
  // The staff roll scene keeps running its script while a wait is pending.
  if (m.wait_kind != kWaitNone && m.scene != kSceneStaffRoll) return false;
  return !busy_blocks(engine) && m.window_fade <= 0;
}

// The message carries slot.position as it stands when the report is made.
int stop_on_fault(Engine& engine, int slot_index, uint16_t line, std::string_view why) {
  const ScriptSlot& slot = engine.slots.slot[size_t(slot_index)];
  engine.diagnostics.report(DiagnosticKind::kRuntime, slot.name, line,
                            std::string(why) + " at " + std::to_string(slot.position));
  stop_script_scene(engine);
  return kStepStop;
}

}  // namespace

int interpreter_step(Engine& engine) {
  // The slot is chosen from system value kSvSubScript on each step, so setting or clearing it
  // switches slots at the next step.
  const int slot_index = sub_script_running(engine) ? 1 : 0;
  if (!script_may_run(engine)) return kStepStop;

  ScriptSlot& slot = engine.slots.slot[size_t(slot_index)];
  uint16_t& current_line = engine.run.current_line[size_t(slot_index)];
  const std::optional<LineRecord> record = record_at(slot.loaded_code(), slot.position);
  // No record at the position means the script ran off its end without a stop.
  if (!record) return stop_on_fault(engine, slot_index, current_line, "script runs past its end");
  if (record->next > slot.loaded_code().size())
    return stop_on_fault(engine, slot_index, record->line, "record runs past the code end");

  // The record's start is published to the script before its handler runs.
  engine.vars.s[kSvPositionCopy] = int32_t(slot.position);
  current_line = record->line;
  // A record with an empty body (a command line the compiler refused) has nothing to run.
  if (record->length == 0) {
    slot.position = record->next;
    return kStepGoOn;
  }
  const uint8_t opcode = record->body[0];
  // A false condition skips exactly one record and resets itself. A block opener still runs, so
  // the whole block can be skipped.
  if (engine.run.condition == kSkipNext && opcode != uint8_t(LineOp::kBlockOpen)) {
    engine.run.condition = kRunNext;
    slot.position = record->next;
    return kStepGoOn;
  }

  // The working position starts at start + 4, past the two-byte line index, the length byte and
  // the opcode.
  Step step{engine, slot_index,           slot, record->position, record->next,
            opcode, record->position + 4, {}};
  const int result = opcode_handler(opcode)(step);
  // A fault overrides whatever the handler returned.
  if (!step.fault.empty()) return stop_on_fault(engine, slot_index, record->line, step.fault);
  return result;
}

void stop_script_scene(Engine& engine) {
  // The scene is stopped on every call, but the message is printed only once.
  engine.modes.scene = kSceneStopped;
  std::string& told = engine.status.script_failure;
  if (engine.status.script_stop_told) return;
  engine.status.script_stop_told = true;
  const auto& entries = engine.diagnostics.entries();
  const int slot_index = sub_script_running(engine) ? 1 : 0;
  const Diagnostic where{DiagnosticKind::kRuntime, engine.slots.slot[size_t(slot_index)].name,
                         engine.run.current_line[size_t(slot_index)], "the script cannot go on"};
  // The last diagnostic explains the stop. With none, a generic message names the current line.
  // Lines are stored from 0 and printed from 1.
  const Diagnostic& last = entries.empty() ? where : entries.back();
  const std::string why =
      last.source + " line " + std::to_string(last.line + 1) + ": " + last.message;
  // A reason already recorded, such as a failed load, is kept.
  if (told.empty()) told = why;
  std::fprintf(stderr, "zefr: the game's script stopped: %s\n", why.c_str());
}

void report_script_error(Engine& engine, std::string_view message) {
  // Errors are charged to slot 1 while a sub-script runs, else to slot 0.
  const int slot_index = sub_script_running(engine) ? 1 : 0;
  engine.diagnostics.report(DiagnosticKind::kRuntime, engine.slots.slot[size_t(slot_index)].name,
                            engine.run.current_line[size_t(slot_index)], message);
}

}  // namespace zefr
