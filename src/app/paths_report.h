// `zefr --paths GAME_DIR`: where that game's settings, saves, temporary copies, lock and logs
// live, one "what: path" line each, so a player can find, back up or clear them.
#pragma once

#include <optional>
#include <string>

namespace zefr::app {

// The report, or nothing with `error` when the game's parameter file cannot be read (the
// game id that names its files comes from it). `save_dir` is --save-dir, when given.
std::optional<std::string> paths_report(const std::string& game_dir, const std::string& save_dir,
                                        std::string& error);

}  // namespace zefr::app
