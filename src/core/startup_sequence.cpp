// The start-up sequence: starts the kit, decides the pacing and the save folder; loading the game
// itself (save data, archives, scripts, fonts, tables) is not built yet.
#include "core/entry_points.h"

namespace zefr {

void run_startup_sequence(Engine& engine) {
  Kit& kit = engine.kit;
  kit.set_log(false);
  // Without a window nothing can run; the exit steps still do.
  if (kit.start() < 0) {
    engine.status.failure = "the game window could not be opened";
    engine.timing.quit = 1;
    return;
  }
  set_refresh_rate(engine.timing, kit.refresh_rate());
  decide_save_directory(engine);
  report_unbuilt(engine, "start-up sequence");
}

}  // namespace zefr
