// Loading scripts into slots, and the jumps and calls between scripts with the call stack.
#include <cstdio>
#include <string>

#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "state/script_key.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// The sequence log's arrow, in Shift-JIS.
constexpr std::string_view kChainArrow = "\x81\xA8";

// Resolved once, on first use, from the game directory and the launch key, and cached in
// engine.run.script_key. A failed resolve uses kDefaultScriptKey and discards the error text.
const std::string& script_key(Engine& engine) {
  std::string& key = engine.run.script_key;
  if (key.empty()) {
    std::string error;
    if (!resolve_script_key(engine.paths.game_dir, engine.launch.script_key, key, error))
      key = kDefaultScriptKey;
  }
  return key;
}

// Joins the script names of the frames below the current call level with the arrow, then adds the
// new name: frames A and B, loading C, log A, arrow, B, arrow, C.
void log_call_chain(Engine& engine, std::string_view name) {
  std::string chain;
  const CallStack& calls = engine.run.calls;
  for (int level = 0; level < calls.level; ++level) {
    chain += calls.frames[size_t(level)].script;
    chain += kChainArrow;
  }
  chain += name;
  devlog_add(engine.devlog, DevLog::kSequenceChannel, chain);
}

// A target string split into script and label.
struct Target {
  std::string_view script;
  std::string_view label;  // empty: the start
};

// Splits at the first colon. "MAIN:START" gives MAIN and START. "MAIN" and "MAIN:" both give an
// empty label, which means the start.
Target split_target(std::string_view target) {
  const size_t colon = target.find(':');
  if (colon == std::string_view::npos) return {target, {}};
  return {target.substr(0, colon), target.substr(colon + 1)};
}

// Saves slot 0's name and position in frames[level], raises the level, and notes the block depth
// at the new level. At kCallLevels it returns false and changes nothing.
bool push_call(Engine& engine) {
  CallStack& calls = engine.run.calls;
  if (calls.level >= kCallLevels) return false;
  const ScriptSlot& main = engine.slots.slot[0];
  calls.frames[size_t(calls.level)] = {main.name, main.position};
  ++calls.level;
  calls.entry_depth[size_t(calls.level)] = engine.run.block_depth;
  engine.vars.s[kSvCallLevel] = calls.level;
  return true;
}

// Undoes push_call's frame and level. Used only right after a push succeeded, so the level is at
// least 1.
void pop_call(Engine& engine) {
  CallStack& calls = engine.run.calls;
  --calls.level;
  calls.frames[size_t(calls.level)] = {};
  engine.vars.s[kSvCallLevel] = calls.level;
}

}  // namespace

// On failure the slot's position and name are left alone. Only the first failure is kept in
// status.script_failure for the final report.
int load_into_slot(Engine& engine, std::string_view name, int slot) {
  std::string error;
  if (load_script(engine.slots, engine.archives, script_key(engine), name, slot, &error) != 0) {
    // The player learns why (missing, or damaged and how) even without the error log.
    std::fprintf(stderr, "zefr: script %.*s cannot be loaded: %s\n", int(name.size()), name.data(),
                 error.c_str());
    if (engine.status.script_failure.empty())
      engine.status.script_failure = std::string(name) + ": " + error;
    report_script_error(engine, "スクリプト" + std::string(name) + "がない");
    return 1;
  }
  ScriptSlot& loaded = engine.slots.slot[size_t(slot)];
  loaded.position = 0;
  loaded.name = std::string(name);  // as the script asked for it, for the logs and saves
  if (slot == 0) log_call_chain(engine, name);
  return 0;
}

int load_script_flow(Engine& engine, std::string_view target, bool push) {
  Vars& vars = engine.vars;
  // These values are cleared before the call depth check and the load, so they stay cleared even
  // when the flow fails.
  vars.s[kSvColourFilter2] = 0;
  vars.s[kSvColourFilter] = 0;
  vars.s[kSvForcedAuto] = 0;
  if (push) {
    if (!push_call(engine)) {
      report_script_error(engine, "コールのネストが深すぎる(" + std::string(target) + ")");
      return 1;
    }
  } else {
    // A jump discards the whole call stack and block depth; a later return has nothing to go back
    // to.
    engine.run.block_depth = 0;
    engine.run.calls.level = 0;
  }
  const Target where = split_target(target);
  if (load_into_slot(engine, where.script, 0) != 0) {
    // A failed load undoes the push, so a failed call leaves the stack as it was. Both this error
    // and load_into_slot's are reported.
    if (push) pop_call(engine);
    report_script_error(engine, "スクリプト(" + std::string(target) + ")がない");
    return 1;
  }
  // A label the script does not have starts it from the beginning, as GO goes on.
  if (!where.label.empty() && jump_to_label(engine, where.label) != 0)
    engine.slots.slot[0].position = 0;
  engine.modes.wait_kind = kWaitNone;
  return 0;
}

// The label's position must lie inside the loaded code; anything else is reported and slot 0 does
// not move.
int jump_to_label(Engine& engine, std::string_view label) {
  ScriptSlot& main = engine.slots.slot[0];
  const std::optional<int32_t> position = find_label(main, label);
  if (!position || *position < 0 || *position >= main.code_length) {
    report_script_error(engine, "ラベル:" + std::string(label));
    return 1;
  }
  main.position = uint32_t(*position);
  return 0;
}

// Walks records from the start and stops at the first whose line index is at least `line`. If none
// does, the position stays where record_at stopped.
void seek_to_line(Engine& engine, int line) {
  ScriptSlot& main = engine.slots.slot[0];
  uint32_t position = 0;
  while (const std::optional<LineRecord> record = record_at(main.loaded_code(), position)) {
    if (record->line >= line) break;
    position = record->next;
  }
  main.position = position;
}

}  // namespace zefr
