// The selection tree as the script and the interpreter see it: SELTREE's three forms, a reached
// scene started from the tree as a replay (called like CALL, so its end comes back here), and
// the end of that replay, which returns to the script that opened the tree.
#include "core/frame_step.h"
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "graphics/graphics.h"
#include "script/sjis.h"
#include "sound/sound.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr int kReplayMusicFade = 500;
constexpr int kReplayTransition = 3;
constexpr std::string_view kReplayBackground = "S000";
enum SaveRestriction : int32_t { kNoSaving = 1, kNoSavingOrLoading = 2 };

void start_replay(Engine& e, const TreeClick& scene) {
  SelectionTree& t = e.selection_tree;
  if (load_script_flow(e, scene.script, true) != 0) return;  // reported; the tree stays
  if (!scene.label.empty()) jump_to_label(e, scene.label);
  target::close_selection_tree(e);
  if (e.hooks.clear_backlog) e.hooks.clear_backlog();
  fade_out_music(e, e.sound, kReplayMusicFade);
  e.vars.s[kSvPlayState] = 2;
  e.vars.s[kSvWindowVisible] = 0;
  set_background(e, kReplayBackground, kReplayTransition, false);
  t.replay_running = true;
  e.vars.s[kSvSaveRestriction] = kNoSavingOrLoading;
  build_window_menu(e);
}

}  // namespace

void open_selection_tree_from_script(Engine& e, const std::string& how) {
  SelectionTree& t = e.selection_tree;
  const std::string form = sjis::to_upper(how);
  if (form == "FULL") {
    open_selection_tree(e, TreeOpening::kFull);
    return;
  }
  TreeOpening opening = TreeOpening::kFresh;
  if (form == "CONTINUE" && !t.caller_script.empty()) {
    if (load_script_flow(e, t.caller_script, false) != 0) return;
    e.run.block_depth = t.caller_depth;
    e.vars.s[kSvBlockDepth] = t.caller_depth;
    e.slots.slot[0].position = t.caller_position;
    opening = TreeOpening::kContinue;
  } else {
    t.caller_script = e.slots.slot[0].name;
    t.caller_depth = e.run.block_depth;
    t.caller_position = e.slots.slot[0].position;
  }
  if (!open_selection_tree(e, opening)) return;
  e.vars.s[kSvSaveRestriction] = kNoSaving;
  target::refresh_window_menu(e);
}

void selection_tree_press(Engine& e, int buttons) {
  const TreeClick click = selection_tree_click(e, buttons);
  if (e.modes.scene != kSceneSelectionTree) target::refresh_window_menu(e);
  if (click.start_scene) start_replay(e, click);
}

void end_tree_replay(Engine& e) {
  e.selection_tree.replay_running = false;
  e.vars.s[kSvPlayState] = 0;  // so the reset does not end the replay again
  reset_to_script_scene(e);
  set_background(e, kReplayBackground, 0, false);
  clear_sprites(e, 0);
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
  // Back to the script that opened the tree, after its SELTREE.
  CallStack& calls = e.run.calls;
  if (calls.level > 0) {
    const CallFrame caller = calls.frames[0];
    const int32_t depth = calls.entry_depth[1];
    calls = {};
    e.vars.s[kSvCallLevel] = 0;
    e.run.block_depth = depth;
    e.vars.s[kSvBlockDepth] = depth;
    if (load_into_slot(e, caller.script, 0) != 0) return stop_script_scene(e);
    e.slots.slot[0].position = caller.return_position;
  }
  e.vars.s[kSvWindowVisible] = 0;
  build_window_menu(e);
}

}  // namespace zefr
