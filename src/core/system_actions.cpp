// What the system menus and the confirmation panel lead to: quick actions, screens, display
// modes, ending the game and the return to the title.
#include "core/entry_points.h"
#include "core/frame_step.h"
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "state/system_values.h"
#include "system/menus/window_menu_captions.h"

namespace zefr {
namespace {

constexpr int kQuickSave = 5, kQuickSaveScreen = 7, kQuickLoadScreen = 8;
constexpr int kTitleTransition = 133;
constexpr int kTitleFrameLimit = 1000;  // a transition that never ends cannot hold the title

void standard_size(Engine& e) {
  e.kit.menu_check(caption::kStandardSize, false);
  e.timing.window_scale = 1.0;
  e.kit.set_window_size_factor(1.0);
}

// The save and the quick save show the game without the menu in their thumbnail.
void compose_without_menu(Engine& e) {
  compose_frame(e);
}

void end_game(Engine& e) {
  reset_to_script_scene(e);
  if (e.modes.display_mode != kDisplayWindowed) e.kit.set_window_mode(WindowMode::Windowed);
  e.timing.quit = 1;
}

void leave_gallery(Engine& e) {
  if (e.modes.scene == kSceneGallery) target::unbuilt(e, "leaving the gallery");
  if (e.vars.s[kSvPlayState] == 2) open_panel(e, kPanelEndReplay);
}

}  // namespace

void build_window_menu(Engine& e) {
  build_window_menu(e, true);
}

void run_menu_choice(Engine& e, MenuChoice choice) {
  switch (choice.action) {
    case MenuAction::kQuickAction:
      return run_quick_action(e, choice.value);
    case MenuAction::kPanel:
      return open_panel(e, choice.value);
    case MenuAction::kSaveScreen:
      compose_without_menu(e);
      return run_quick_action(e, kQuickSaveScreen);
    case MenuAction::kLoadScreen:
      return run_quick_action(e, kQuickLoadScreen);
    case MenuAction::kConfig:
      // The menus' own opening fades the screen in, unlike the quick button's.
      if (e.vars.s[kSvSaveRestriction] <= 2) target::open_config(e, false);
      return;
    case MenuAction::kDisplayMode:
      set_display_mode(e, choice.value);
      return;
    case MenuAction::kStandardSize:
      return standard_size(e);
    case MenuAction::kQuickSave:
      compose_without_menu(e);
      return run_quick_action(e, kQuickSave);
    case MenuAction::kLeaveGallery:
      return leave_gallery(e);
    case MenuAction::kEndPictureView:
      target::unbuilt(e, "picture view");
      return;
    case MenuAction::kNone:
      return;
  }
}

void run_confirmed(Engine& e, int kind) {
  switch (kind) {
    case kPanelExit:
      return end_game(e);
    case kPanelTitle:
      return return_to_title(e);
    case kPanelEndReplay:
      return target::end_replay(e);
    case kPanelOverSave:
    case kPanelDelete:
    case kPanelLoad:
    case kPanelOverCopy:
      return target::save_load_confirmed(e, kind);
    default:
      return;
  }
}

void return_to_title(Engine& e) {
  e.modes.title_mode = 1;
  e.vars.s[kSvSaveRestriction] = 2;
  reset_to_script_scene(e);
  e.modes.scene = kSceneScript;
  e.vars.s[kSvPlayState] = 0;
  set_background(e, "S000", kTitleTransition, false);
  panel_returning_to_title(e);
  for (int n = 0; n < kTitleFrameLimit && transition_running(e) && e.timing.quit == 0 &&
                  e.hooks.run_blocking_frame;
       ++n)
    e.hooks.run_blocking_frame();
  close_panel(e);
  // The title starts afresh: no call of the game it left can return into it.
  e.run.calls = CallStack{};
  e.vars.s[kSvCallLevel] = 0;
  load_script_flow(e, "stitle", false);
}

}  // namespace zefr
