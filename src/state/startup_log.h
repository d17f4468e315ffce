// The start-up log "起動ログ.txt": when switched on, every start-up step adds one line and the
// whole list is written to the file again at once, so the file shows the last step reached
// even if the process dies. The file holds Shift-JIS lines with CR LF ends, like the
// developer logs. When the file cannot be written (a game folder that is not writable) the
// lines go to stderr instead, after one warning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zefr {

inline constexpr std::string_view kStartupLogFileName = "起動ログ.txt";

struct StartupLog {
  bool on = false;
  std::string path;                // the log file
  std::vector<std::string> lines;  // UTF-8, in the order logged
  bool to_stderr = false;          // the file could not be written; lines go to stderr
};

// Switches the log on, writing to kStartupLogFileName in `dir` (the current directory when
// empty). Lines logged before stay in memory only.
void start_startup_log(StartupLog& log, const std::string& dir);

// Adds `line` (UTF-8) and rewrites the file; nothing while the log is off.
void log_startup_step(StartupLog& log, std::string_view line);

}  // namespace zefr
