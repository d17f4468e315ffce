// The frame step in its order: sound update, input routing, the sleep countdown, the holds
// of busy, panels and the system menu, the overlay's frame, the scene's frame, composition.
#include "core/frame_step.h"

#include "core/frame_step_targets.h"
#include "core/input_routing.h"
#include "core/interpreter.h"
#include "core/voice_sync.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// Auto-advance of a text wait: counts the countdown down while the page is fully shown and
// keeps it at 1 while the voice still plays.
void auto_advance(Engine& e) {
  Modes& m = e.modes;
  // Nothing counts while text is still typing, while auto mode is off, or when the countdown is
  // already zero.
  if (m.text_typing != 0 || m.auto_mode == 0 || m.auto_countdown == 0) return;
  // If the countdown reaches zero while the voice plays, it is held at 1, so the wait ends on the
  // first frame after the voice stops; a countdown of 3 with no voice ends on the third call.
  if (--m.auto_countdown == 0 && target::voice_playing(e)) m.auto_countdown = 1;
  if (m.auto_countdown != 0) return;
  // Only a page wait turns the page; a click wait is simply cleared.
  if (m.wait_kind == kWaitPage) target::page_advance(e);
  m.wait_kind = kWaitNone;
}

// Ends a wait for something that has stopped playing or moving.
void end_wait_when_done(Engine& e) {
  Modes& m = e.modes;
  bool done = false;
  switch (m.wait_kind) {
    case kWaitVoice:
      done = !target::voice_playing(e);
      break;
    case kWaitSoundEffect:
      done = !target::effect_playing(e);
      break;
    case kWaitVoiceAndEffect:
      done = !target::voice_playing(e) && !target::effect_playing(e);
      break;
    case kWaitBackgroundMotion:
      done = !target::background_moving(e);
      break;
    default:
      break;
  }
  // Other wait kinds are never ended here and stay until something else clears them.
  if (done) m.wait_kind = kWaitNone;
}

void script_scene_frame(Engine& e) {
  Modes& m = e.modes;
  // Skip mode ends page and click waits first, so the switch below finds kWaitNone and runs the
  // interpreter in the same frame.
  if (m.skip_mode != 0) {
    if (m.wait_kind == kWaitPage) {
      target::page_advance(e);
      m.wait_kind = kWaitNone;
    } else if (m.wait_kind == kWaitClick) {
      m.wait_kind = kWaitNone;
    }
  }
  switch (m.wait_kind) {
    case kWaitNone:
      run_interpreter_loop(e);
      break;
    case kWaitPage:
    case kWaitClick:
      auto_advance(e);
      break;
    default:
      end_wait_when_done(e);
      break;
  }
  // Voice events and the manpu frame run on every frame, whatever the wait.
  fire_voice_events(e);
  target::manpu_frame(e);
}

void scene_frame(Engine& e) {
  switch (e.modes.scene) {
    case kSceneScript:
      script_scene_frame(e);
      break;
    case kSceneChoice:
    case kSceneBattle:
      target::manpu_frame(e);
      break;
    case kSceneGallery:
      target::gallery_frame(e);
      break;
    case kSceneStaffRoll:
      // The staff roll may step the interpreter once before its own frame.
      if (target::staff_roll_runs_script(e)) interpreter_step(e);
      target::staff_roll_frame(e);
      break;
    default:
      break;
  }
}

// Steps 3 to 7; false when the frame goes straight to composition.
void owner_frame(Engine& e) {
  Modes& m = e.modes;
  if (m.sleep_countdown != 0) {
    // Skipped frames count too: with frame_skip 2, one pass spends three frame periods, and the
    // countdown is clamped at 0 rather than going below.
    const int32_t spent = kFrameMs * (1 + e.timing.frame_skip);
    m.sleep_countdown = m.sleep_countdown > spent ? m.sleep_countdown - spent : 0;
    // While sleeping, no overlay frame or scene frame runs.
    return;
  }
  if (m.busy != 0 || m.confirmation_open != 0 || m.system_menu_state == kSystemMenuOpen) return;
  // The button bar is refreshed once, on the first frame after an overlay closes, because
  // previous_overlay is updated right after.
  if (m.overlay == kOverlayNone && m.previous_overlay != kOverlayNone)
    target::refresh_button_bar(e);
  m.previous_overlay = m.overlay;
  switch (m.overlay) {
    case kOverlayBacklogFull:
      target::backlog_frame(e);
      return;
    case kOverlayConfig:
      target::config_frame(e);
      return;
    case kOverlayWindowHidden:
    case kOverlayBacklogScroll:
    case kOverlaySaveLoad:
      return;  // driven by input, drawn by the composer
    default:
      scene_frame(e);  // also under the panic picture
      return;
  }
}

}  // namespace

void run_frame_step(Engine& engine) {
  update_sound(engine);
  // When routing consumes the frame's input, the owner's frame is skipped; composition always
  // runs.
  if (!route_frame_input(engine)) owner_frame(engine);
  compose_frame(engine);
}

void run_interpreter_loop(Engine& engine) {
  Modes& m = engine.modes;
  // The developer pause is checked before and after every step, so a step that sets it ends the
  // loop at once.
  if (m.developer_pause != 0) return;
  for (;;) {
    const int result = interpreter_step(engine);
    if (m.developer_pause != 0) return;
    // Pending extra steps run regardless of a yield, busy, a stop result or the budget.
    if (m.extra_steps != 0) {
      --m.extra_steps;
      m.yield_request = 0;
      continue;
    }
    if (m.yield_request != 0) {
      m.yield_request = 0;
      m.extra_steps = 0;
      return;
    }
    if (m.busy != 0 || result == kStepStop) return;
    // Results other than kStepGoOn and kStepStop step again at once, without the time check.
    if (result != kStepGoOn) continue;
    // The budget is measured from the pass's frame_start, so time already spent earlier in the
    // pass counts against it.
    if (engine.kit.now_ms() - engine.timing.frame_start > kInterpreterBudgetMs) return;
  }
}

void reset_to_script_scene(Engine& e) {
  Modes& m = e.modes;
  target::close_system_menu(e);
  target::reset_window_style(e);
  switch (m.overlay) {
    case kOverlayBacklogFull:
    case kOverlayBacklogScroll:
      target::close_backlog(e);
      break;
    case kOverlayConfig:
      target::close_config(e);
      break;
    case kOverlaySaveLoad:
      target::close_save_load(e);
      break;
    default:
      break;
  }
  m.overlay = kOverlayNone;
  target::clear_graphics(e);
  m.extra_steps = 0;
  target::stop_all_sound(e);
  Vars& v = e.vars;
  m.system_menu_off = 0;
  v.s[kSvColourFilter] = 0;
  v.s[kSvColourFilter2] = 0;
  v.s[kSvForcedAuto] = 0;
  v.s[kSvWindowVisible] = 0;
  // Play state 2 is the one start_replay sets for a gallery replay; it is ended here and set back
  // to 0.
  if (v.s[kSvPlayState] == 2) {
    target::end_replay(e);
    v.s[kSvPlayState] = 0;
  }
  switch (m.scene) {
    case kSceneChoice:
      target::close_choice_menu(e);
      break;
    case kSceneClickMap:
      target::close_click_map(e);
      break;
    case kSceneBattle:
      target::end_battle(e);
      break;
    case kSceneGallery:
      target::close_gallery(e);
      break;
    case kSceneStaffRoll:
      target::end_staff_roll(e);
      break;
    case kSceneSelectionTree:
      target::close_selection_tree(e);
      break;
    default:
      break;
  }
  // A stopped scene stays stopped; every other scene returns to the script scene.
  if (m.scene != kSceneStopped) m.scene = kSceneScript;
  m.wait_kind = kWaitNone;
  target::clear_page(e);
}

void flush_pictures(Engine& engine) {
  target::flush_picture_store(engine);
  target::flush_background_voice(engine);
}

}  // namespace zefr
