// The backlog screen's lines, built once from the history when the screen opens.
#include <algorithm>
#include <limits>

#include "system/backlog/backlog.h"

namespace zefr {
namespace {

// Adds the screen lines of one line of text: broken where the message window would break it,
// so a closing mark that ends the line hangs at the edge rather than starting a line alone.
void add_wrapped(std::string_view text, const LayoutMetrics& wrap,
                 std::vector<BacklogLine>& lines) {
  LayoutCursor cursor;
  const size_t first = lines.size();
  lines.push_back({});
  lay_out_message_line(text, wrap, cursor, [&](const LayoutItem& item) {
    if (item.kind != LayoutItem::Kind::glyph) return true;
    lines.resize(std::max(lines.size(), first + size_t(item.line) + 1));
    std::string& out = lines.back().text;
    if (item.code > 0xFF) out += char(item.code >> 8);
    out += char(item.code & 0xFF);
    return true;
  });
}

}  // namespace

std::vector<BacklogLine> backlog_lines(const BacklogHistory& history, LayoutMetrics wrap,
                                       int blank_lines) {
  std::vector<BacklogLine> lines;
  wrap.line_length = std::max(wrap.line_length, 1);
  wrap.max_lines = std::numeric_limits<int>::max();
  wrap.indent = false;
  for (size_t k = 0; k < history.text.size(); ++k) {
    for (int b = 0; b < blank_lines; ++b) lines.push_back({});
    const std::string speaker = k < history.speakers.size() ? history.speakers[k] : "";
    const size_t comma = speaker.find(',');
    const std::string name = speaker.substr(0, comma);
    const std::string voices = comma == std::string::npos ? "" : speaker.substr(comma + 1);
    if (!name.empty() || !voices.empty()) lines.push_back({name, voices, true});
    const std::string_view text = history.text[k];
    for (size_t start = 0; start < text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      add_wrapped(text.substr(start, end - start), wrap, lines);
      start = end + 1;
    }
  }
  return lines;
}

}  // namespace zefr
