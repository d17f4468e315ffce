// Loading the settings before the kit starts: the game parameter file, then the settings
// store (not built yet).
#include "core/entry_points.h"

namespace zefr {

int load_settings(Engine& engine) {
  LoadedGameParams loaded = load_game_params(engine.paths.game_dir);
  if (loaded.status != GameParamsLoad::Ok) {
    engine.status.failure = "no game to run: " + loaded.error;
    return 1;
  }
  engine.params = std::move(loaded.params);
  report_unbuilt(engine, "settings store");
  return 0;
}

}  // namespace zefr
