// Loading the settings before the kit starts: the game parameter file, then both places of
// the settings store.
#include "core/entry_points.h"
#include "core/startup_settings.h"

namespace zefr {

int load_settings(Engine& engine) {
  LoadedGameParams loaded = load_game_params(engine.paths.game_dir);
  if (loaded.status != GameParamsLoad::Ok) {
    engine.status.failure = "no game to run: " + loaded.error;
    return 1;
  }
  engine.params = std::move(loaded.params);
  read_settings_store(engine);
  return 0;
}

}  // namespace zefr
