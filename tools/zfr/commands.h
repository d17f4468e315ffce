// The toolkit's commands. Each takes its arguments after the command word and returns the
// process exit code; errors are one line on stderr through fail().
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zfr {

using Args = std::span<const std::string>;

struct Command {
  std::string_view name;
  std::string_view usage;  // arguments, for the help text
  int (*run)(Args args);
};

// Prints "zfr: MESSAGE" on stderr and returns 1.
int fail(std::string_view message);

int cmd_list(Args args);
int cmd_extract(Args args);
int cmd_decode(Args args);
int cmd_encode(Args args);
int cmd_pack(Args args);
int cmd_compile(Args args);
int cmd_disasm(Args args);
int cmd_config(Args args);
int cmd_key(Args args);
int cmd_wady(Args args);
int cmd_text(Args args);

}  // namespace zfr
