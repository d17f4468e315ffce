/*
 * Reads the message file's bytes into at most kMessageLines lines of Shift-JIS text, each cut on a
 * character boundary to kMessageLineLimit bytes. A leading UTF-8 byte-order mark is dropped. Plain
 * ASCII is kept as is, UTF-8 is converted, and unmarked Shift-JIS is kept; anything else is
 * converted lossily and noted in the problem, as is a cut read.
 */
#include "extras/char_viewer/message_file.h"

#include <algorithm>
#include <string_view>

#include "platform/text_codec.h"
#include "script/sjis.h"

namespace zefr::viewer {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool plain_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// A line cut to the limit on a character boundary.
std::string bounded(std::string_view line) {
  // The cut moves a whole character at a time: with a limit of 10 and a two-byte character at
  // bytes 9..10, next is 11, so the line keeps 9 bytes.
  size_t end = 0;
  while (end < line.size()) {
    const size_t next = end + sjis::char_length(line, end);
    if (next > kMessageLineLimit) break;
    end = next;
  }
  return std::string(line.substr(0, end));
}

}  // namespace

MessageText read_message_text(std::span<const uint8_t> bytes, bool cut) {
  MessageText out;
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool bom = raw.starts_with(kByteOrderMark);
  if (bom) raw.remove_prefix(kByteOrderMark.size());
  // A cut file ends at its last whole line, not inside a character.
  if (cut && raw.find('\n') != std::string_view::npos) raw = raw.substr(0, raw.rfind('\n') + 1);
  std::string text;
  // ASCII reads the same in both encodings, so it needs no conversion.
  if (plain_ascii(raw)) {
    text = std::string(raw);
  } else if (auto from_utf8 = text::utf8_to_sjis(raw)) {
    text = std::move(*from_utf8);
  } else if (!bom && text::sjis_to_utf8(raw)) {
    text = std::string(raw);
  } else {
    text = bom ? text::utf8_to_sjis_lossy(raw)
               : text::utf8_to_sjis_lossy(text::sjis_to_utf8_lossy(raw));
    out.problem = "neither Shift-JIS nor UTF-8 text; the bad bytes show as \"?\"";
  }
  if (cut)
    out.problem = (out.problem.empty() ? "" : out.problem + "; ") + "longer than " +
                  std::to_string(kMessageFileLimit / 1024) + " KiB; only its beginning is read";
  std::string_view rest = text;
  while (!rest.empty() && out.lines.size() < kMessageLines) {
    // On the last line find gives npos, so min makes the end the rest's length, and the later min
    // stops remove_prefix past the end.
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    // Lines ending in CRLF lose their '\r'.
    if (line.ends_with('\r')) line.remove_suffix(1);
    out.lines.push_back(bounded(line));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return out;
}

}  // namespace zefr::viewer
