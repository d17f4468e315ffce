// Developer logs: five channels of text lines kept in memory, and two optional file logs
// written once at exit. Channel 1 takes error reports, channel 4 the script sequence (every
// load into the main script slot with its call chain); 0, 2 and 3 are for developer use.
// Lines are Shift-JIS bytes, as the engine's texts are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

struct LogChannel {
  std::vector<std::string> lines;
  int view_first = 0;   // first line of the channel's developer view
  int view_lines = 20;  // lines the view shows; it always follows the newest line
};

struct DevLog {
  static constexpr int kChannels = 5;
  static constexpr int kErrorChannel = 1;
  static constexpr int kSequenceChannel = 4;

  bool created = false;  // channels come into being at the first log call
  std::array<LogChannel, kChannels> channels;
  bool error_log_on = false;     // setting ZR_LOG_ERR
  bool sequence_log_on = false;  // setting ZR_LOG_SEQ
  std::vector<std::string> error_log;
  std::vector<std::string> sequence_log;

  // Values the scripts store for the developer (DBG_MODE, WATCH); the game never reads them.
  int32_t developer_flag = 0;
  bool watch_on = false;
  std::array<uint32_t, 254> watch{};  // per watch slot: variable reference + 1, 0 for none
};

// Appends `text` to `channel` (0..4; others are ignored). Channels other than the error channel
// drop their 20 oldest lines once they hold more than 100.
void devlog_add(DevLog& log, int channel, std::string_view text);

// Writes "_LOG_ERR.TXT" and "_LOG_SEQ.TXT" into `dir` for the logs that are switched on,
// replacing old files: one line per entry, CR LF line ends. False and `error` on failure.
bool devlog_write(const DevLog& log, const std::string& dir, std::string& error);

}  // namespace zefr
