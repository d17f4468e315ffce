// The frame composer and the kit's graphics restore, as the main loop reaches them.
#include "choices/choices.h"
#include "choices/selection_tree/selection_tree.h"
#include "core/entry_points.h"
#include "core/targets_battle.h"
#include "extras/gallery/gallery.h"
#include "extras/staff_roll/staff_roll.h"
#include "graphics/graphics.h"
#include "system/backlog/backlog.h"
#include "system/config_screen/config_screen.h"
#include "system/save_screen/save_screen.h"
#include "text/interface_pictures.h"
#include "text/message_display.h"

namespace zefr {

void compose_frame(Engine& engine) {
  compose_graphics_frame(engine);
}

// The scenes that draw themselves in place of the layers.
void draw_scene(Engine& engine) {
  switch (engine.modes.scene) {
    case kSceneStaffRoll:
      return draw_staff_roll(engine);
    case kSceneSelectionTree:
      return draw_selection_tree(engine);
    case kSceneGallery:
      return draw_gallery(engine);
    case kSceneBattle:
      return target::battle_frame(engine);
    default:
      return;
  }
}

// The kit lost its drawables: each is made again from the pictures the layers, the window
// skin, the message display, the choice screens, the backlog, the system screens, the staff
// roll, the selection tree and the battle keep.
void restore_graphics(Engine& engine) {
  rebuild_graphics(engine, false);
  remake_interface_drawables(engine);
  build_kana_drawables(engine, 1);
  remake_choice_drawables(engine);
  remake_backlog_drawables(engine);
  remake_save_screen_drawables(engine);
  remake_config_screen_drawables(engine);
  remake_gallery_drawables(engine);
  remake_staff_roll_drawables(engine);
  remake_selection_tree_drawables(engine);
  remake_battle_drawables(engine);
}

}  // namespace zefr
