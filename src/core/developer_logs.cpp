// Writing the developer logs at exit, into the game directory, when they are switched on. The
// diagnostics gathered during the run go to the error channel first, in the developer log's
// own line layouts.
#include <cstdio>
#include <string>

#include "core/entry_points.h"
#include "platform/text_codec.h"

namespace zefr {

void write_developer_logs(Engine& engine) {
  DevLog& log = engine.devlog;
  if (!log.error_log_on && !log.sequence_log_on) return;
  for (const Diagnostic& d : engine.diagnostics.entries()) {
    devlog_add(log, DevLog::kErrorChannel, text::utf8_to_sjis_lossy(developer_log_line(d)));
  }
  std::string error;
  if (!devlog_write(log, engine.paths.game_dir, error)) {
    std::fprintf(stderr, "zefr: developer logs not written: %s\n", error.c_str());
  }
}

}  // namespace zefr
