// The text file the player writes beside the game for the viewer's message window: read as
// untrusted text, its first line the speaker's name and the next two the message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zefr::viewer {

inline constexpr size_t kMessageFileLimit = 64 * 1024;  // bytes read from the file's head
inline constexpr size_t kMessageLines = 3;              // the name and two lines
inline constexpr size_t kMessageLineLimit = 256;        // bytes kept of a line

struct MessageText {
  std::vector<std::string> lines;  // Shift-JIS, at most kMessageLines
  std::string problem;             // what was wrong with the bytes, "" when nothing
};

// The file's lines as Shift-JIS: UTF-8 text (with or without its byte-order mark) is
// converted, Shift-JIS taken as it is; bytes valid in neither are shown as "?" and told.
// `cut` says the file was longer than what was read. Line ends may be LF or CR LF.
MessageText read_message_text(std::span<const uint8_t> bytes, bool cut);

}  // namespace zefr::viewer
