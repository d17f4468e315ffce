/*
 * Keeps the developer channels in memory and the two file logs. Each add trims channels, keeps the
 * target's view on its newest line and copies error or sequence lines when their file log is on;
 * writing saves those copies.
 */
#include "state/devlog.h"

#include "platform/files.h"

namespace zefr {
namespace {

constexpr size_t kChannelLimit = 100;
constexpr size_t kChannelCut = 20;

bool write_lines(const std::string& path, const std::vector<std::string>& lines,
                 std::string& error) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return write_file_atomic(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

}  // namespace

void devlog_add(DevLog& log, int channel, std::string_view text) {
  if (channel < 0 || channel >= DevLog::kChannels) return;
  log.created = true;
  for (int i = 0; i < DevLog::kChannels; ++i) {
    if (i == DevLog::kErrorChannel) continue;
    LogChannel& ch = log.channels[size_t(i)];
    // Every non-error channel is trimmed on each call, not just the target: 101 lines become 81,
    // and view_first 30 becomes 10 while 15 becomes 0.
    if (ch.lines.size() <= kChannelLimit) continue;
    ch.lines.erase(ch.lines.begin(), ch.lines.begin() + kChannelCut);
    ch.view_first = ch.view_first > int(kChannelCut) ? ch.view_first - int(kChannelCut) : 0;
  }
  LogChannel& ch = log.channels[size_t(channel)];
  int newest = int(ch.lines.size());  // index the new line will have
  // Makes the new line the view's last. With 20 view lines and a new index of 25, view_first
  // becomes 6, so rows 6..25 are shown.
  if (newest >= ch.view_first + ch.view_lines) ch.view_first = newest - ch.view_lines + 1;
  ch.lines.emplace_back(text);
  if (channel == DevLog::kErrorChannel && log.error_log_on) log.error_log.emplace_back(text);
  if (channel == DevLog::kSequenceChannel && log.sequence_log_on)
    log.sequence_log.emplace_back(text);
}

bool devlog_write(const DevLog& log, const std::string& dir, std::string& error) {
  std::string prefix = dir.empty() ? std::string() : dir + "/";
  // A failed error-log write returns at once, so the sequence log is not written either.
  if (log.error_log_on && !write_lines(prefix + "_LOG_ERR.TXT", log.error_log, error)) return false;
  if (log.sequence_log_on && !write_lines(prefix + "_LOG_SEQ.TXT", log.sequence_log, error))
    return false;
  return true;
}

}  // namespace zefr
