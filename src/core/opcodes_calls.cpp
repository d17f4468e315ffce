// Jumps and calls between scripts and labels, END/RETURN, STOP and the CALL2 sub-script.
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "state/system_values.h"

namespace zefr::op {
namespace {

// The form byte of the jump record. Only 0 empties the caches before loading; any other value
// skips that step.
enum JumpForm : uint8_t { kJmp = 0, kChain = 1 };

// The system value equals 2 while a replay runs. In that state jump, END and exit_replay end the
// replay instead of going on with the script.
bool replaying(const Engine& e) {
  return e.vars.s[kSvPlayState] == 2;
}

// Emptying the picture store and the cached sounds, then rebuilding the layers from it.
void release_caches_and_rebuild(Engine& e) {
  target::release_caches(e);
  target::rebuild_graphics(e);
}

}  // namespace

// A jump during a replay ends the replay without loading the named script. When the load returns
// 0, the working position moves to the start of slot 0 and the line count restarts. Any other
// result leaves wp after the jump record.
int jump(Step& s) {
  Engine& e = s.engine;
  const uint8_t form = s.u8();
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  if (form == kJmp) release_caches_and_rebuild(e);
  if (replaying(e)) {
    target::end_replay(e);
    return kStepStop;
  }
  if (load_script_flow(e, name, false) == 0) {
    s.wp = e.slots.slot[0].position;
    e.run.current_line[0] = 0;
  }
  target::display_defaults_reset(e);
  return common_ending(s);
}

int call(Step& s) {
  Engine& e = s.engine;
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  // This is stored before load_script_flow is called, so the slot already holds the return
  // position when the callee is loaded.
  s.slot.position = s.wp;  // the return position
  if (load_script_flow(e, name, true) == 0) s.wp = e.slots.slot[0].position;
  target::display_defaults_reset(e);
  return common_ending(s);
}

// A label that is not found is reported, and the script goes on after the GO record. A label that
// is found also resets the block depth to the depth recorded at the current call level, because
// jumping leaves every open block.
int go(Step& s) {
  Engine& e = s.engine;
  const std::string label = s.text();
  const std::optional<int32_t> position = find_label(s.slot, label);
  if (!position) {
    report_script_error(e, "ラベル:" + label);
  } else {
    s.jump(uint32_t(*position));
    e.run.block_depth = e.run.calls.entry_depth[size_t(e.run.calls.level)];
  }
  return common_ending(s);
}

int end(Step& s) {
  Engine& e = s.engine;
  ScriptRun& run = e.run;
  if (sub_script_running(e)) {
    run.sub_script.clear();
    e.vars.s[kSvSubScript] = 0;
    return kStepGoOn;  // slot 0 goes on after its CALL2 in this same frame
  }
  // The replay's base level is 1, or gallery return_level + 1 during a gallery replay. For
  // example, with return_level 2, an END at level 3 ends the replay.
  if (replaying(e) && run.calls.level == (e.gallery.replaying ? e.gallery.return_level + 1 : 1)) {
    target::end_replay(e);
    return kStepStop;
  }
  target::clear_save_thumbnail(e);
  if (run.calls.level == 0) {
    report_script_error(e, "ネストエラーでリターンできない");
    e.modes.scene = kSceneStopped;  // the scenario has ended
    common_ending(s);
    return kStepStop;  // the scenario is over: nothing after it runs, not even in this frame
  }
  CallStack& calls = run.calls;
  // The depth is taken from the level being left, before the level is decremented.
  run.block_depth = calls.entry_depth[size_t(calls.level)];
  // The caller's frame is copied before it is cleared, because the clear would erase the script
  // name and position used below.
  const CallFrame caller = calls.frames[size_t(calls.level - 1)];
  calls.frames[size_t(calls.level - 1)] = {};
  e.vars.s[kSvCallLevel] = --calls.level;
  if (load_into_slot(e, caller.script, 0) != 0) {
    stop_script_scene(e);  // the caller is gone: there is nowhere to return to
    return kStepStop;
  }
  e.slots.slot[0].position = caller.return_position;
  // The step stops here even after a successful return, so the caller resumes at its saved
  // position on a later step.
  return kStepStop;
}

int stop(Step& s) {
  s.engine.modes.skip_mode = 0;
  s.engine.vars.s[kSvSkipActive] = 0;
  s.slot.position = s.wp;
  return kStepStop;
}

// The target is "script" or "script:label", loaded into slot 1. A label that is missing or past
// code_length is reported, and the sub-script keeps the position the load gave it.
int call_sub(Step& s) {
  Engine& e = s.engine;
  const std::string target_text = s.text();
  if (!s.fault.empty()) return kStepStop;
  s.slot.position = s.wp;
  // Without a colon, colon is npos and substr(0, npos) takes the whole text.
  const size_t colon = target_text.find(':');
  const std::string script = target_text.substr(0, colon);
  e.run.sub_script = target_text;
  if (load_into_slot(e, script, 1) != 0) {
    report_script_error(e, "スクリプト(" + target_text + ")がない");
    e.run.sub_script.clear();
    return kStepGoOn;
  }
  ScriptSlot& sub = e.slots.slot[1];
  if (colon != std::string::npos) {
    const std::string label = target_text.substr(colon + 1);
    const std::optional<int32_t> position = find_label(sub, label);
    if (position && *position < sub.code_length) {
      sub.position = uint32_t(*position);
    } else {
      report_script_error(e, "ラベル:" + label);
    }
  }
  // Set only on success. END clears it together with sub_script.
  e.vars.s[kSvSubScript] = 1;
  return kStepGoOn;
}

// Outside a replay this handler only does the common ending.
int exit_replay(Step& s) {
  if (replaying(s.engine)) {
    target::end_replay(s.engine);
    return kStepStop;
  }
  return common_ending(s);
}

}  // namespace zefr::op
