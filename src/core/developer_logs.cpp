// Writing the developer logs at exit, into the game directory, when they are switched on.
#include <cstdio>
#include <string>

#include "core/entry_points.h"

namespace zefr {

void write_developer_logs(Engine& engine) {
  const DevLog& log = engine.devlog;
  if (!log.error_log_on && !log.sequence_log_on) return;
  std::string error;
  if (!devlog_write(log, engine.paths.game_dir, error)) {
    std::fprintf(stderr, "zefr: developer logs not written: %s\n", error.c_str());
  }
}

}  // namespace zefr
