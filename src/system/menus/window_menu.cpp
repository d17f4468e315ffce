// The window menu: the menu bar of the game window, present only in the windowed display
// mode and without a side menu, and which of its items the current screen allows.
#include "state/system_values.h"
#include "system/menus/system_menus.h"
#include "system/menus/window_menu_captions.h"

namespace zefr {
namespace {


// The menu bar exists only in the windowed display mode with no side menu; otherwise both public
// functions do nothing to the kit.
bool menu_exists(const Engine& e) {
  return e.modes.display_mode == kDisplayWindowed && e.modes.side_menu == 0;
}

}  // namespace

// The bar is emptied even when with_items is false, which leaves an empty bar. The standard-size
// item is added only when the window scale is not 1.0, and the replay item only when the
// play-state value is 2. The stored state is then applied again so the new items start out enabled
// or disabled.
void build_window_menu(Engine& e, bool with_items) {
  if (!menu_exists(e)) return;
  Kit& kit = e.kit;
  kit.menu_remove_all();
  if (!with_items) return;
  for (std::string_view c : {caption::kEndGame, caption::kTitle, caption::kSave, caption::kLoad,
                             caption::kConfig, caption::kMaximise})
    kit.menu_add_item("", c);
  if (e.timing.window_scale != 1.0) kit.menu_add_item("", caption::kStandardSize);
  if (e.vars.s[kSvPlayState] == 2) kit.menu_add_item(caption::kEnd, caption::kEndReplay);
  set_window_menu_state(e, e.system_menus.window_menu_state);
}

// t is stored before the check so that a later build_window_menu can apply it again. Save needs t
// 0 or 4 and restriction 0. Load allows t 0, 1 or 4 and restriction up to 1. The rest need t other
// than 3 and restriction other than 3. For example, t = 1 with restriction 1 enables Load but not
// Save.
void set_window_menu_state(Engine& e, int t) {
  e.system_menus.window_menu_state = t;
  if (!menu_exists(e)) return;
  const int32_t level = e.vars.s[kSvSaveRestriction];
  const int o = e.modes.overlay;
  const bool started = e.system_menus.game_started;
  const bool save = (t == 0 || t == 4) && level == 0;
  const bool load = (t == 0 || t == 1 || t == 4) && level <= 1;
  const bool others = t != 3 && level != 3;
  Kit& kit = e.kit;
  kit.menu_enable(caption::kEndGame, o != kOverlayConfig && started);
  kit.menu_enable(caption::kSave, started && save && o < 2);
  kit.menu_enable(caption::kLoad, started && load && o < 2);
  for (std::string_view c : {caption::kConfig, caption::kEnd, caption::kEndReplay,
                             caption::kMaximise, caption::kStandardSize})
    kit.menu_enable(c, started && others && o < 2);
  // The title item stays available in the save/load overlay even when the other items are off.
  kit.menu_enable(caption::kTitle, started && e.modes.title_mode != 1 &&
                                       (o == kOverlaySaveLoad || (others && o < 2)));
}

}  // namespace zefr
