// Opening a web address in the desktop's browser: only http and https addresses, handed to
// xdg-open as one argument, without a shell.
#pragma once

#include <string>
#include <string_view>

namespace zefr {

// True for "http://..." or "https://..." (scheme in any letter case) without blanks or
// control characters.
bool is_web_address(std::string_view utf8);

// Starts xdg-open with `utf8` and returns at once; false with `error` when it cannot start.
bool launch_web_browser(std::string_view utf8, std::string& error);

}  // namespace zefr
