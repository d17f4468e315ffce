/*
 * Keeps start-up steps as UTF-8 lines in memory and, after each new step, writes the whole list to
 * the log file again, so the file always ends at the latest step. start_startup_log must run
 * first; before that, log_startup_step drops lines. Each write converts every line to Shift-JIS
 * and replaces the file atomically. The first failed write switches the log to stderr for good:
 * the lines so far are printed once, then each new line.
 */
#include "state/startup_log.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace zefr {
namespace {

void print_line(std::string_view line) {
  std::fprintf(stderr, "zefr: start-up: %.*s\n", static_cast<int>(line.size()), line.data());
}

// Rebuilds the full text from every line on each call, with CR LF after each line. Characters
// Shift-JIS cannot hold are converted lossily rather than failing the write.
bool write_log_file(const StartupLog& log, std::string& error) {
  std::string text;
  for (const std::string& line : log.lines) text += text::utf8_to_sjis_lossy(line) + "\r\n";
  return write_file_atomic(
      log.path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

}  // namespace

void start_startup_log(StartupLog& log, const std::string& dir) {
  log.on = true;
  log.to_stderr = false;
  // An empty dir gives the bare file name, which resolves against the current directory. A dir
  // such as "games/a" gives "games/a/起動ログ.txt".
  log.path = (dir.empty() ? std::string() : dir + "/") + std::string(kStartupLogFileName);
}

void log_startup_step(StartupLog& log, std::string_view line) {
  if (!log.on) return;
  log.lines.emplace_back(line);
  // Once a write has failed, the file is never tried again, so a later step cannot leave a file
  // that stops partway through.
  if (log.to_stderr) {
    print_line(line);
    return;
  }
  std::string error;
  if (write_log_file(log, error)) return;
  // From here on the log goes to stderr: the lines so far once, then each new one.
  log.to_stderr = true;
  std::fprintf(stderr, "zefr: warning: start-up log not written (%s); it goes to stderr\n",
               error.c_str());
  for (const std::string& earlier : log.lines) print_line(earlier);
}

}  // namespace zefr
