// The frame's input in routing order: the close button, dropped files, focus, window menu, window
// scale, mouse, buttons, wheel, keys.
#include "core/input_routing.h"

#include <string>

#include "core/frame_step.h"
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "platform/files.h"
#include "state/system_values.h"
#include "system/menus/window_menu_captions.h"

namespace zefr {
namespace {

// The script name of a dropped file: its name without directory and extension.
std::string script_name_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void run_dropped_script(Engine& e, const std::string& path) {
  if (!file_readable(path)) return;  // an unreadable drop is ignored
  reset_to_script_scene(e);
  e.modes.scene = kSceneScript;
  e.run.calls = CallStack{};
  e.vars.s[kSvCallLevel] = 0;
  load_script_flow(e, script_name_of(path), false);
  target::display_defaults_reset(e);
}

// The window's close button asks the end-game question, as the menus' end does. A second close
// while the question shows is the player insisting: the game ends as its yes would. Where no
// question can show (a movie plays) the game ends at once, through the same exit steps, so a
// close is never ignored. During the return to the title the request waits for the title.
bool route_close_request(Engine& e) {
  const ConfirmationPanel& panel = e.system_menus.panel;
  if (panel.phase == kPhaseTitle && panel.kind != kPanelNone) return false;
  if (!e.kit.take_close_request()) return false;
  const bool asking = panel.kind == kPanelExit;
  if (!asking) target::open_confirmation(e, kPanelExit);
  if (asking || panel.kind != kPanelExit) run_confirmed(e, kPanelExit);
  return true;
}

bool route_dropped_files(Engine& e) {
  if (e.kit.dropped_count() == 0) return false;
  std::string path;
  if (e.kit.take_dropped(path) == 0) run_dropped_script(e, path);
  e.kit.clear_dropped();
  return true;
}

void back_to_title(Engine& e) {
  if (e.modes.scene != kSceneStaffRoll) {
    target::open_confirmation(e, kPanelTitle);
    return;
  }
  reset_to_script_scene(e);
  e.vars.s[kSvPlayState] = 0;
  target::set_title_graphics(e);
  load_script_flow(e, "stitle", false);
}

// One row per window-menu item, in the order they are looked at; the first chosen one wins.
struct MenuRow {
  std::string_view caption;
  void (*action)(Engine&);
};

constexpr MenuRow kMenuRows[] = {
    {caption::kSave, [](Engine& e) { target::open_save_load(e, false, true); }},
    {caption::kLoad,
     [](Engine& e) {
       target::open_save_load(e, true, true);
       e.input.previous_buttons = 0;
     }},
    {caption::kConfig, [](Engine& e) { target::open_config(e, true); }},
    {caption::kEnd, [](Engine& e) { target::open_confirmation(e, kPanelExit); }},
    {caption::kEndGame, [](Engine& e) { target::open_confirmation(e, kPanelExit); }},
    {caption::kEndReplay, [](Engine& e) { target::open_confirmation(e, kPanelEndReplay); }},
    {caption::kTitle, back_to_title},
};

bool route_window_menu(Engine& e) {
  Kit& kit = e.kit;
  if (e.modes.display_mode != kDisplayWindowed) return false;
  const bool playing = target::animation_playing(e);
  if (e.modes.object_mode != 0 || playing) {
    for (const MenuRow& row : kMenuRows) kit.menu_item_chosen(row.caption);
    kit.menu_item_chosen(caption::kStandardSize);
    kit.menu_item_chosen(caption::kMaximise);
    return false;
  }
  if (e.modes.side_menu != 0) return false;
  for (const MenuRow& row : kMenuRows) {
    if (kit.menu_item_chosen(row.caption)) {
      row.action(e);
      return true;
    }
  }
  if (kit.menu_item_chosen(caption::kStandardSize)) run_menu_choice(e, {MenuAction::kStandardSize});
  if (kit.menu_item_chosen(caption::kMaximise)) target::set_display_mode(e, kDisplayMaximised);
  return false;
}

// Follows a window size the player changed, as the game's resize mode allows.
void follow_window_scale(Engine& e) {
  const double factor = e.kit.window_size_factor();
  double& scale = e.timing.window_scale;
  if (factor == scale) return;
  if (e.modes.display_mode == kDisplayMaximised) target::set_display_mode(e, kDisplayWindowed);
  const WindowResizeMode mode = e.params.window_resize_mode();
  const bool accept =
      mode == WindowResizeMode::Free || (mode == WindowResizeMode::EnlargeOnly && factor >= 1.0);
  if (!accept) {
    e.kit.set_window_size_factor(scale);
    return;
  }
  scale = factor;
  if (factor != 1.0) e.kit.menu_check(caption::kStandardSize, true);
}

void read_mouse(Engine& e) {
  InputRecord& in = e.input;
  int x = 0, y = 0;
  e.kit.mouse_position(x, y);
  in.mouse_x = x - in.display_origin_x;
  in.mouse_y = y - in.display_origin_y;
  if (in.mouse_x != in.last_mouse_x || in.mouse_y != in.last_mouse_y ||
      e.timing.frame_counter % 8 == 0) {
    in.last_mouse_x = in.mouse_x;
    in.last_mouse_y = in.mouse_y;
    route_mouse_move(e);
  }
}

bool route_buttons(Engine& e) {
  InputRecord& in = e.input;
  in.previous_buttons = in.buttons;
  in.buttons = e.kit.mouse_buttons();
  if (const int pressed = in.buttons & ~in.previous_buttons; pressed != 0)
    return route_button_press(e, pressed);
  if (const int released = in.previous_buttons & ~in.buttons; released != 0)
    return route_button_release(e, released);
  return false;
}

bool route_keys(Engine& e) {
  InputRecord& in = e.input;
  const auto& before = in.key_states[size_t(in.key_buffer)];
  in.key_buffer ^= 1;
  auto& now = in.key_states[size_t(in.key_buffer)];
  now = e.kit.key_states();
  in.shift_held = now[key::kLeftShift] || now[key::kRightShift] ? 1 : 0;
  in.control_held = now[key::kLeftControl] || now[key::kRightControl] ? 1 : 0;
  for (int code = 0; code < 256; ++code) {
    const bool down = now[size_t(code)] != 0;
    if (down == (before[size_t(code)] != 0)) continue;
    if (down ? route_key_press(e, code) : route_key_release(e, code)) return true;
  }
  return false;
}

}  // namespace

bool route_frame_input(Engine& engine) {
  if (route_close_request(engine)) return true;
  if (route_dropped_files(engine)) return true;
  engine.input.window_active = engine.kit.has_focus() ? 1 : 0;
  if (engine.input.window_active == 0) return false;
  if (route_window_menu(engine)) return true;
  follow_window_scale(engine);
  read_mouse(engine);
  if (route_buttons(engine)) return true;
  engine.input.wheel = engine.kit.take_wheel();
  if (engine.input.wheel != 0 && route_wheel(engine)) return true;
  return route_keys(engine);
}

}  // namespace zefr
