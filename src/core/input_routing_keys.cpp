// Keyboard shortcuts: one row per key with the switch that can turn it off, the play state it
// needs and its action. While a confirmation panel or the system menu is open every key is
// taken and does nothing.
#include "core/frame_step_targets.h"
#include "core/input_routing.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr int kFadeMs = 500;
constexpr int kNoSwitch = -1;
constexpr int kKeyW = 0x11, kKeyR = 0x13;

enum class Needs { kAnything, kInGame, kPlaying };  // play state any, not 0, exactly 1

struct KeyRow {
  int code;
  int shortcut;  // switch of the game parameters that turns the key off, or kNoSwitch
  Needs needs;
  void (*action)(Engine&, int code);
};

void click_with(Engine& e, int buttons) {
  route_button_press(e, buttons);
}

void control_skip_on(Engine& e, int) {
  target::stop_voice(e);
  e.modes.skip_mode = 1;
  e.modes.control_skip = 1;
}

void toggle_display_mode(Engine& e, int) {
  const bool maximised = e.modes.display_mode == kDisplayMaximised;
  target::set_display_mode(e, maximised ? kDisplayWindowed : kDisplayMaximised);
}

void quick(Engine& e, int code) {
  switch (code) {
    case key::kBack:
      return target::quick_action(e, 3);
    case kKeyR:
      return target::quick_action(e, 10);
    case key::kA:
      return target::quick_action(e, 4);
    case key::kS:
      return target::quick_action(e, 5);
    case key::kL:
      return target::quick_action(e, 6);
    default:
      return;
  }
}

void space(Engine& e, int) {
  if (e.modes.overlay == kOverlayWindowHidden) {
    target::show_message_window(e, kFadeMs);
    e.modes.overlay = kOverlayNone;
  } else if (target::message_window_visible(e)) {
    target::quick_action(e, 2);
  }
}

void wheel_key(Engine& e, int code) {
  e.input.wheel = code == key::kUp ? 2 : -2;
  route_wheel(e);
}

void page_key(Engine& e, int code) {
  if (e.modes.overlay == kOverlayBacklogScroll) {
    e.input.wheel = code == key::kPageUp ? 2 : -2;
    target::backlog_wheel(e, e.input.wheel);
  } else if (code == key::kPageUp && e.modes.scene >= kSceneScript &&
             e.modes.scene <= kSceneClickMap) {
    target::open_backlog(e, false);
  }
}

constexpr KeyRow kKeys[] = {
    {key::kEscape, kNoSwitch, Needs::kAnything, [](Engine& e, int) { click_with(e, kMouseRight); }},
    {key::kReturn, kNoSwitch, Needs::kAnything, [](Engine& e, int) { click_with(e, kMouseLeft); }},
    {key::kNumpadEnter, kNoSwitch, Needs::kAnything,
     [](Engine& e, int) { click_with(e, kMouseLeft); }},
    {key::kLeftControl, kNoSwitch, Needs::kAnything, control_skip_on},
    {key::kRightControl, kNoSwitch, Needs::kAnything, control_skip_on},
    {key::kBack, kNoSwitch, Needs::kInGame, quick},
    {kKeyW, 0, Needs::kAnything, toggle_display_mode},
    {kKeyR, 3, Needs::kInGame, quick},
    {key::kA, 2, Needs::kInGame, quick},
    {key::kS, 1, Needs::kPlaying, quick},
    {key::kL, 1, Needs::kAnything, quick},
    {key::kSpace, kNoSwitch, Needs::kInGame, space},
    {key::kUp, 4, Needs::kInGame, wheel_key},
    {key::kDown, 4, Needs::kInGame, wheel_key},
    {key::kPageUp, 5, Needs::kInGame, page_key},
    {key::kPageDown, 5, Needs::kInGame, page_key},
};

bool allowed(const Engine& e, const KeyRow& row) {
  if (row.shortcut != kNoSwitch && e.params.shortcut_switches[size_t(row.shortcut)] != 0)
    return false;
  const int32_t play = e.vars.s[kSvPlayState];
  switch (row.needs) {
    case Needs::kInGame:
      return play != 0;
    case Needs::kPlaying:
      return play == 1;
    default:
      return true;
  }
}

bool is_control(int code) {
  return code == key::kLeftControl || code == key::kRightControl;
}

}  // namespace

bool route_key_press(Engine& e, int code) {
  const bool menu = e.modes.system_menu_state == kSystemMenuOpen;
  const int panel = e.modes.confirmation_open;
  if (panel != 0 || menu) {
    // Escape closes an open menu or refuses the question, as a right click does; the name
    // entry takes its own keys.
    if (code == key::kEscape && panel != kPanelName) click_with(e, kMouseRight);
    return true;
  }
  for (const KeyRow& row : kKeys) {
    if (row.code != code) continue;
    if (!allowed(e, row)) return false;
    row.action(e, code);
    return true;
  }
  return false;
}

// Releasing Control ends skipping, however it was switched on.
bool route_key_release(Engine& e, int code) {
  if (!is_control(code)) return false;
  e.modes.skip_mode = 0;
  e.modes.control_skip = 0;
  return true;
}

}  // namespace zefr
