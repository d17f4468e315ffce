// Where save files go: the folder the player named; else "save" in the game directory, as
// games have always kept them; else, when the game directory cannot be written (a system-wide
// install), a folder of the game's own under the user's data directory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/entry_points.h"
#include "state/game_id.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// True when `dir` exists or can be made, and a file can be created in it. The probe file is
// removed again.
bool usable_directory(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  const fs::path probe = dir / ".zefr-write-test";
  bool ok;
  {
    std::ofstream out(probe, std::ios::binary);
    ok = out.is_open();
  }
  fs::remove(probe, ec);
  return ok;
}

fs::path user_data_directory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return data_home;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && home[0] == '/' ? home : "/tmp") / ".local" / "share";
}

}  // namespace

std::string user_save_directory(const std::string& game_id) {
  return (user_data_directory() / "zefr" / game_id / "save").string();
}

void decide_save_directory(Engine& engine) {
  std::string& save_dir = engine.paths.save_dir;
  if (save_dir.empty()) {
    const fs::path beside_game = fs::path(engine.paths.game_dir) / "save";
    save_dir = usable_directory(beside_game) ? beside_game.string()
                                             : user_save_directory(game_id(engine.params));
  }
  // Saving is not needed to play: a folder that cannot be made is reported, and the game runs.
  if (!usable_directory(save_dir)) {
    std::fprintf(stderr, "zefr: cannot write save files in %s\n", save_dir.c_str());
  }
}

}  // namespace zefr
