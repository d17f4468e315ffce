/*
 * Default local time and web-address opening, for backends that do not override them.
 */
#include "platform/backend.h"

#include <ctime>

#include "platform/web_address.h"

namespace zefr {

// tm counts years from 1900 and months from 0; both are shifted to calendar numbers.
LocalTime Backend::local_time() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

bool Backend::open_web_address(std::string_view utf8, std::string& error) {
  return launch_web_browser(utf8, error);
}

}  // namespace zefr
