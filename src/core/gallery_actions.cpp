// What the gallery asks of the game: opening a page over the script that waits for it, the
// scene replay started from a page and its end back at the page, and leaving from the menus.
#include "core/gallery_actions.h"

#include "core/entry_points.h"
#include "core/frame_step.h"
#include "core/interpreter.h"
#include "core/targets_system.h"
#include "graphics/graphics.h"
#include "sound/sound.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr int kPageWindowMenu = 2;
constexpr int kReplayTransition = 3;
constexpr int kMusicFade = 500;

void after_gallery_change(Engine& e) {
  build_window_menu(e);
  set_window_menu_state(e, kPageWindowMenu);
}

void start_replay(Engine& e, const std::string& scene) {
  GalleryState& g = e.gallery;
  if (e.hooks.clear_backlog) e.hooks.clear_backlog();
  fade_out_music(e, e.sound, kMusicFade);
  leave_gallery(e);
  e.vars.s[kSvPlayState] = 2;
  e.vars.s[kSvWindowVisible] = 0;
  g.replaying = true;
  e.slots.slot[0].position = g.return_position;
  if (load_script_flow(e, scene, true) != 0) {
    g.replaying = false;
    e.vars.s[kSvPlayState] = 0;
    open_gallery_page(e, g.last_page);
    return;
  }
  set_background(e, "S000", kReplayTransition, false);
}

}  // namespace

void open_gallery_page(Engine& e, int page) {
  if (open_gallery(e, page)) after_gallery_change(e);
}

void run_gallery_choice(Engine& e, const GalleryChoice& choice) {
  if (choice.replay) start_replay(e, choice.scene);
  if (choice.left || choice.replay) after_gallery_change(e);
}

void end_gallery_replay(Engine& e) {
  GalleryState& g = e.gallery;
  if (!g.replaying) return;
  g.replaying = false;
  e.vars.s[kSvPlayState] = 0;
  reset_to_script_scene(e);
  set_background(e, "S000", 0, false);
  clear_sprites(e, 0);
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
  // The script that opened the gallery goes on where it waited, at its own call level.
  ScriptRun& run = e.run;
  if (load_into_slot(e, g.return_script, 0) != 0) return stop_script_scene(e);
  e.slots.slot[0].position = g.return_position;
  CallStack& calls = run.calls;
  calls.level = std::clamp(g.return_level, 0, kCallLevels);
  for (int k = calls.level; k < kCallLevels; ++k) calls.frames[size_t(k)] = {};
  run.block_depth = calls.entry_depth[size_t(calls.level)];
  e.vars.s[kSvCallLevel] = calls.level;
  e.vars.s[kSvWindowVisible] = 0;
  open_gallery_page(e, g.last_page);
}

void leave_gallery_for_title(Engine& e) {
  if (e.modes.scene == kSceneGallery) {
    leave_gallery(e);
    return_to_title(e);
    return;
  }
  if (e.vars.s[kSvPlayState] == 2) open_panel(e, kPanelEndReplay);
}

}  // namespace zefr
