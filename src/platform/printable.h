// Text from files on its way to a terminal: names and lines from archives, scripts and event
// files can hold escape sequences that would move the cursor, retitle the window or worse.
#pragma once

#include <string>
#include <string_view>

namespace zefr {

// `utf8` with every control character (C0, DEL, C1) and every byte that is not UTF-8 written
// as a visible escape (\xNN, \u00NN); printable characters, Japanese included, stay as they
// are. With `keep_newlines`, line breaks pass through for multi-line listings.
std::string printable(std::string_view utf8, bool keep_newlines = false);

}  // namespace zefr
