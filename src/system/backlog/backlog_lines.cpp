// The backlog screen's lines, built once from the history when the screen opens.
#include <algorithm>

#include "script/sjis.h"
#include "system/backlog/backlog.h"

namespace zefr {
namespace {

// Where a line of at most `limit` bytes ends in `text`: at a "\n" within it, else after the
// last whole character that fits. `next` is where the following line starts.
size_t line_end(std::string_view text, size_t limit, size_t& next) {
  const size_t newline = text.find('\n');
  size_t end = 0;
  while (end < text.size()) {
    const size_t length = sjis::char_length(text, end);
    if (end + length > limit) break;
    end += length;
  }
  if (end == 0 && !text.empty()) end = sjis::char_length(text, 0);  // never stuck
  if (newline != std::string_view::npos && newline <= end) {
    next = newline + 1;
    return newline;
  }
  next = end;
  return end;
}

}  // namespace

std::vector<BacklogLine> backlog_lines(const BacklogHistory& history, int line_bytes,
                                       int blank_lines) {
  std::vector<BacklogLine> lines;
  const size_t limit = size_t(std::max(line_bytes, 2));
  for (size_t k = 0; k < history.text.size(); ++k) {
    for (int b = 0; b < blank_lines; ++b) lines.push_back({});
    const std::string speaker = k < history.speakers.size() ? history.speakers[k] : "";
    const size_t comma = speaker.find(',');
    const std::string name = speaker.substr(0, comma);
    const std::string voices = comma == std::string::npos ? "" : speaker.substr(comma + 1);
    if (!name.empty() || !voices.empty()) lines.push_back({name, voices, true});
    std::string_view text = history.text[k];
    while (!text.empty()) {
      size_t next = 0;
      const size_t end = line_end(text, limit, next);
      lines.push_back({std::string(text.substr(0, end)), "", false});
      text.remove_prefix(next);
    }
  }
  return lines;
}

}  // namespace zefr
