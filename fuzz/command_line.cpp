// The zefr command line: any arguments are read or refused with a message, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arguments are separated by zero bytes, as they are in /proc/PID/cmdline.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\0', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const zefr::app::ParsedCommandLine parsed = zefr::app::parse_command_line(args);
  if (!parsed.ok && parsed.error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
