// Button presses and releases, mouse movement and the wheel, offered to the open panel, the
// system menu, the overlay and the scene in that order.
#include "core/frame_step_targets.h"
#include "core/input_routing.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// Fade time in milliseconds passed to show_message_window when a press brings a hidden message
// window back.
constexpr int kFadeMs = 500;

// True for the scenes from kSceneScript to kSceneGallery inclusive; only these let a press reach
// the system menu and only these get scene hover in route_mouse_move.
bool in_scenes_1_to_5(const Engine& e) {
  return e.modes.scene >= kSceneScript && e.modes.scene <= kSceneGallery;
}

// Checks only the right and bottom edges; the callers that care about negative coordinates test
// them separately.
bool outside_screen(const Engine& e) {
  return e.input.mouse_x >= e.params.screen_width || e.input.mouse_y >= e.params.screen_height;
}

// Run on a left press and on a wheel turn toward the player; global kGsVoiceContinues set keeps
// the voice playing.
void stop_voice_unless_it_continues(Engine& e) {
  if (e.vars.g[kGsVoiceContinues] == 0) target::stop_voice(e);
}

// Step 7: the overlay takes every press.
bool overlay_press(Engine& e, int buttons) {
  // Each overlay listed here reports the press handled, so the scene never sees it; kOverlayNone
  // and any other overlay return false and let route_button_press go on.
  Modes& m = e.modes;
  switch (m.overlay) {
    // The press only brings the window back, so it does not also advance the text.
    case kOverlayWindowHidden:
      target::show_message_window(e, kFadeMs);
      m.overlay = kOverlayNone;
      return true;
    case kOverlayBacklogFull:
    case kOverlayBacklogScroll:
      target::backlog_click(e, buttons);
      return true;
    case kOverlayConfig:
      target::config_click(e, buttons);
      return true;
    case kOverlaySaveLoad:
      target::save_load_click(e, buttons);
      return true;
    // The overlay is cleared first; then the volumes are restored and the panic picture is freed.
    case kOverlayPanic:
      m.overlay = kOverlayNone;
      target::restore_volumes(e);
      target::free_panic_picture(e);
      return true;
    default:
      return false;
  }
}

// Step 9: a click cuts an animation or movie short (unless the game forbids it) and is not
// handled; it ends a transition at once and is handled.
bool busy_press(Engine& e) {
  // Called only for busy 1 or 2. With busy 1 and an unskippable animation, busy stays 1 and the
  // press is unhandled, so the caller returns false and the scene gets nothing.
  Modes& m = e.modes;
  if (m.busy == 1) {
    if (e.vars.s[kSvUnskippableAnimation] != 1) {
      target::stop_animation(e);
      m.busy = 0;
    }
    return false;
  }
  // The cut flag and transition kind 0 are stored before end_transition runs, so they are already
  // set when it is called.
  e.vars.s[kSvTransitionCut] = 1;
  e.vars.s[kSvTransitionKind] = 0;
  target::end_transition(e);
  m.busy = 0;
  return true;
}

// kTextClick means the scene left the press to text_click: a left press there may still advance
// the text.
enum class Press { kHandled, kNotHandled, kTextClick };

// Step 11: the scene's own click handling.
Press scene_press(Engine& e, int buttons) {
  // Script scene: when skip or auto mode is on, a press only turns it off and refreshes the button
  // bar, so the same press never also advances the text.
  Modes& m = e.modes;
  switch (m.scene) {
    case kSceneScript:
      m.developer_pause = 0;
      target::message_click_notice(e);
      if (outside_screen(e)) return Press::kNotHandled;
      if (m.skip_mode != 0) {
        m.skip_mode = 0;
        m.skip_chosen = 0;
        target::refresh_button_bar(e);
        return Press::kHandled;
      }
      if (m.auto_mode != 0) {
        m.auto_mode = 0;
        target::refresh_button_bar(e);
        return Press::kHandled;
      }
      // The button bar gets the press first; a press it does not take goes on to the text.
      return target::button_bar_click(e) ? Press::kHandled : Press::kTextClick;
    case kSceneChoice:
      // Choice and click-map scenes always take the press, whether the bar or their menu used it.
      if (!target::button_bar_click(e)) target::choice_menu_click(e, buttons);
      return Press::kHandled;
    case kSceneClickMap:
      if (!target::button_bar_click(e)) target::click_map_click(e, buttons);
      return Press::kHandled;
    case kSceneBattle:
      target::message_click_notice(e);
      target::battle_click(e, buttons);
      return Press::kHandled;
    case kSceneGallery:
      target::gallery_click(e, buttons);
      return Press::kHandled;
    case kSceneStaffRoll:
      target::staff_roll_click(e, buttons);
      return Press::kHandled;
    case kSceneSelectionTree:
      target::selection_tree_click(e, buttons);
      return Press::kHandled;
    default:
      return Press::kTextClick;
  }
}

// Step 12 and the wheel toward the player: a left click on the text.
bool text_click(Engine& e) {
  // Returns true for every wait kind it knows. kWaitNone takes the press even when no text is
  // typing. kWaitBackgroundMotion takes it but keeps waiting. Unknown kinds return false.
  Modes& m = e.modes;
  switch (m.wait_kind) {
    case kWaitNone:
      if (m.text_typing != 0) target::finish_typing(e);
      return true;
    case kWaitPage:
      // Two presses on a page wait: the first shows the rest of the page at once, the second turns
      // the page and ends the wait.
      if (m.text_typing != 0) {
        target::finish_typing(e);
      } else {
        target::page_advance(e);
        m.wait_kind = kWaitNone;
      }
      return true;
    case kWaitClick:
    case kWaitVoice:
    case kWaitSoundEffect:
    case kWaitVoiceAndEffect:
      m.wait_kind = kWaitNone;
      return true;
    case kWaitBackgroundMotion:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The order of the tests decides the owner: system menu press, confirmation panel, open system
// menu, overlay, forced auto or title mode 3, busy, object mode 2, scene, text.
bool route_button_press(Engine& e, int buttons) {
  Modes& m = e.modes;
  // A confirmation panel takes presses before the system menu could open over it.
  if (in_scenes_1_to_5(e) && m.system_menu_off == 0 && m.confirmation_open == 0 &&
      target::system_menu_press(e, buttons))
    return true;
  // The system menu gets its chance above, but no other owner sees a press at a negative y.
  if (e.input.mouse_y < 0) return false;
  if (m.confirmation_open != 0) {
    target::confirmation_click(e, buttons);
    return true;
  }
  if (m.system_menu_state == kSystemMenuOpen) {
    target::system_menu_click(e, buttons);
    return true;
  }
  // Any press that gets this far resets the sleep countdown, whatever later takes it.
  if (m.sleep_countdown != 0) m.sleep_countdown = 0;
  if ((buttons & kMouseLeft) != 0) stop_voice_unless_it_continues(e);
  if (m.click_ack == 1) m.click_ack = 2;
  if (overlay_press(e, buttons)) return true;
  // Forced auto and title mode 3 leave the press unhandled before busy, object or scene handling.
  if (e.vars.s[kSvForcedAuto] != 0 || m.title_mode == 3) return false;
  if (m.busy == 1 || m.busy == 2) return busy_press(e);
  if (m.object_mode == 2 && (buttons & kMouseLeft) != 0) {
    target::manpu_click(e);
    return true;
  }
  const Press press = scene_press(e, buttons);
  if (press != Press::kTextClick) return press == Press::kHandled;
  // A right press that the scene leaves to the text is unhandled.
  if ((buttons & kMouseLeft) == 0) return false;
  return text_click(e);
}

// Only the full backlog and config overlays take releases. Other overlays return false before the
// scene. The battle and gallery scenes get the release but report it unhandled, and the selection
// tree reports it handled.
bool route_button_release(Engine& e, int buttons) {
  if (target::system_menu_release(e, buttons)) return true;
  switch (e.modes.overlay) {
    case kOverlayBacklogFull:
      target::backlog_release(e, buttons);
      return true;
    case kOverlayConfig:
      target::config_release(e, buttons);
      return true;
    case kOverlayNone:
      break;
    default:
      return false;
  }
  switch (e.modes.scene) {
    case kSceneBattle:
      target::battle_release(e, buttons);
      return false;
    case kSceneGallery:
      target::gallery_release(e, buttons);
      return false;
    case kSceneSelectionTree:
      target::selection_tree_release(e, buttons);
      return true;
    default:
      return false;
  }
}

// Config and save/load overlays update system menu hover before their own. Other overlays and
// scenes outside 1 to 5 give hover only to the selection tree scene.
void route_mouse_move(Engine& e) {
  const Modes& m = e.modes;
  if (m.confirmation_open != 0) return target::confirmation_hover(e);
  if (m.system_menu_state == kSystemMenuOpen) return target::system_menu_hover(e);
  switch (m.overlay) {
    case kOverlayBacklogFull:
      return target::backlog_hover(e);
    case kOverlayConfig:
      target::system_menu_hover(e);
      return target::config_hover(e);
    case kOverlaySaveLoad:
      target::system_menu_hover(e);
      return target::save_load_hover(e);
    default:
      break;
  }
  if (m.overlay != kOverlayNone || !in_scenes_1_to_5(e)) {
    if (m.scene == kSceneSelectionTree) target::selection_tree_hover(e);
    return;
  }
  target::system_menu_hover(e);
  switch (m.scene) {
    case kSceneScript:
      return target::button_bar_hover(e);
    case kSceneChoice:
      target::button_bar_hover(e);
      return target::choice_menu_hover(e);
    // The click map gets choice menu hover but no button bar hover.
    case kSceneClickMap:
      return target::choice_menu_hover(e);
    case kSceneBattle:
      return target::battle_hover(e);
    case kSceneGallery:
      return target::gallery_hover(e);
    default:
      return;
  }
}

// Key presses route here too: Up sets wheel 2 and opens the backlog, Down sets -2 and acts as a
// text click.
bool route_wheel(Engine& e) {
  const Modes& m = e.modes;
  const int wheel = e.input.wheel;
  // An open system menu or a playing animation leaves the wheel unhandled. An open confirmation
  // panel swallows it.
  if (m.system_menu_state == kSystemMenuOpen || target::animation_playing(e)) return false;
  if (m.confirmation_open != 0) return true;
  // The gallery takes the wheel before the play state is checked, so it scrolls even outside a
  // game.
  if (m.scene == kSceneGallery) {
    target::gallery_wheel(e, wheel);
    return true;
  }
  const int32_t play = e.vars.s[kSvPlayState];
  // Play state 0 ignores the wheel, and a scene replay (2) ignores it while anything is busy.
  if (play == 0 || (play == 2 && m.busy != 0)) return false;
  switch (m.overlay) {
    case kOverlayNone:
      break;
    case kOverlayBacklogFull:
    case kOverlayBacklogScroll:
      target::backlog_wheel(e, wheel);
      return true;
    default:
      return false;
  }
  if (m.scene < kSceneScript || m.scene > kSceneClickMap) return false;
  if (e.input.mouse_y < 0 || e.input.mouse_x < 0 || outside_screen(e)) return false;
  if (wheel < 0) {  // toward the player: a click on the text
    stop_voice_unless_it_continues(e);
    // Toward the player, the wheel advances the text only during a page or click wait; otherwise
    // it is unhandled, though the voice has already stopped.
    if (m.wait_kind == kWaitPage || m.wait_kind == kWaitClick) return text_click(e);
    return false;
  }
  // Away from the player, it opens the backlog, full-screen when global kGsFullScreenBacklog is
  // set, but never while text is typing.
  if (m.text_typing != 0) return false;
  target::open_backlog(e, e.vars.g[kGsFullScreenBacklog] != 0);
  return true;
}

}  // namespace zefr
