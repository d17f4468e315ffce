// Start-up step of the window skin: the interface pictures, the standard layout, an empty
// page, and the places in the frame of the message window, the choice screens, the backlog
// screen and the system screens.
#include "choices/choices.h"
#include "core/entry_points.h"
#include "core/startup_parts.h"
#include "core/targets_message.h"
#include "system/backlog/backlog.h"
#include "system/config_screen/config_screen.h"
#include "system/save_screen/save_screen.h"
#include "text/button_bar.h"
#include "text/interface_pictures.h"
#include "text/window_draw.h"
#include "text/window_layout.h"
#include "text/window_values.h"

namespace zefr {

void load_window_skin(Engine& engine) {
  load_interface_pictures(engine);
  init_button_look(engine);
  winval::sv(engine, winval::kLayout) = -1;  // no layout selected yet
  select_window_layout(engine, kLayoutStandard);
  target::clear_page(engine);
  engine.hooks.draw_message_window = [&engine] { draw_window_group(engine); };
  engine.hooks.draw_choices = [&engine](bool on_top) { draw_choices(engine, on_top); };
  engine.hooks.draw_backlog_screen = [&engine] { draw_backlog_screen(engine); };
  engine.hooks.draw_system_screen = [&engine] {
    draw_save_screen(engine);
    draw_config_screen(engine);
  };
  engine.hooks.draw_scene = [&engine] { draw_scene(engine); };
}

}  // namespace zefr
