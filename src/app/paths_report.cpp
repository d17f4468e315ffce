/*
 * Builds the --paths report. It resolves the game directory, loads its parameter file to get the
 * game id, then appends one "what: path" line per location through the `line` helper.
 */
#include "app/paths_report.h"

#include <filesystem>

#include "core/entry_points.h"
#include "platform/instance_lock.h"
#include "state/game_id.h"
#include "state/game_params.h"
#include "state/settings_store.h"
#include "state/startup_log.h"

namespace zefr::app {

std::optional<std::string> paths_report(const std::string& game_dir, const std::string& save_dir,
                                        std::string& error) {
  std::error_code ec;
  const std::string game = std::filesystem::canonical(game_dir, ec).string();
  if (ec) {
    error = game_dir + ": " + ec.message();
    return std::nullopt;
  }
  // The id that names the settings, save and lock files comes from these parameters, so a failed
  // load ends the report.
  const LoadedGameParams loaded = load_game_params(game);
  if (loaded.status != GameParamsLoad::Ok) {
    error = loaded.error;
    return std::nullopt;
  }
  const std::string id = game_id(loaded.params);
  const auto beside = [&](std::string_view name) { return game + "/" + std::string(name); };
  std::error_code temp_error;
  // A separate error code, so a missing temporary folder drops only the movie line instead of
  // failing the report.
  const std::string temp = std::filesystem::temp_directory_path(temp_error).string();
  std::string out;
  const auto line = [&](std::string_view what, const std::string& path) {
    // Empty paths are skipped, so a location that cannot be worked out leaves no line.
    if (!path.empty()) out += std::string(what) + ": " + path + "\n";
  };
  line("game", game);
  line("game id", id);
  line("engine settings", engine_settings_path());
  line("game settings", game_settings_path(id));
  // A given --save-dir replaces both save lines, the one beside the game and the fallback.
  if (!save_dir.empty()) {
    line("saves", save_dir);
  } else {
    line("saves", beside("save"));
    line("saves when the game folder is read-only", user_save_directory(id));
  }
  // Glyphs are rendered as they are needed and kept in memory only; movies are the one thing
  // copied out, into a private folder made for the run and removed at its end.
  if (!temp_error) line("movie copies during a run", temp + "/zefr-movies-*");
  line("lock when the game folder cannot be locked",
       default_lock_directory() + "/" + lock_file_name(game));
  line("start-up log (ZR_LOG_INIT or INIT_LOG)", beside(kStartupLogFileName));
  line("developer logs (ZR_LOG_ERR, ZR_LOG_SEQ)",
       beside("_LOG_ERR.TXT") + " " + beside("_LOG_SEQ.TXT"));
  return out;
}

}  // namespace zefr::app
