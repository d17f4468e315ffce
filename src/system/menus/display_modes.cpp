// The three display modes: windowed, full screen and maximised. The mode is remembered as
// CFG_SCR in the game's settings; the window menu exists only in the windowed mode. Full
// screen keeps the desktop's own mode unless the player set a size (FS_X, FS_Y); the task bar
// is left to the desktop.
#include <cstdio>

#include "state/system_values.h"
#include "system/menus/system_menus.h"

namespace zefr {
namespace {

void remember_mode(Engine& e, int mode) {
  Settings& s = e.settings;
  s.cfg_scr = mode;
  std::string error;
  if (!s.game_place.write_int(s.section, "CFG_SCR", mode, error))
    std::fprintf(stderr, "zefr: display mode not saved: %s\n", error.c_str());
}

// Back to a window at the game's size, or smaller when that does not fit the desktop.
void to_windowed(Engine& e) {
  Kit& kit = e.kit;
  kit.set_window_mode(WindowMode::Windowed);
  const double scale = fitted_window_scale(static_cast<int>(e.params.window_resize_mode()),
                                           kit.work_area().second, e.params.screen_height);
  if (e.modes.display_mode == kDisplayMaximised) {
    e.timing.window_scale = scale;
    kit.set_window_size_factor(scale);
  }
  e.modes.display_mode = kDisplayWindowed;
  e.input.display_origin_x = e.input.display_origin_y = 0;
  build_window_menu(e, true);
}

}  // namespace

int set_display_mode(Engine& e, int mode) {
  if (mode < kDisplayWindowed || mode > kDisplayMaximised || mode == e.modes.display_mode)
    return mode == e.modes.display_mode ? 0 : 1;
  Kit& kit = e.kit;
  int result = 0;
  if (mode == kDisplayWindowed) {
    to_windowed(e);
  } else {
    kit.menu_remove_all();
    const bool full = mode == kDisplayFullScreen;
    const bool sized = full && e.settings.fs_x > 0 && e.settings.fs_y > 0;
    const WindowMode want = full ? WindowMode::FullScreen : WindowMode::Maximised;
    if (kit.set_window_mode(want, sized ? e.settings.fs_x : 0, sized ? e.settings.fs_y : 0) == 0) {
      e.modes.display_mode = mode;
      e.input.display_origin_x = e.input.display_origin_y = 0;
    } else {
      result = 1;
      if (full) to_windowed(e);
      else build_window_menu(e, true);
    }
  }
  set_refresh_rate(e.timing, kit.refresh_rate());
  remember_mode(e, e.modes.display_mode);
  return result;
}

}  // namespace zefr
