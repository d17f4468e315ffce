// zfr: the toolkit. Compiles scenarios, packs and inspects archives and game data.
#include <cstdio>
#include <string>
#include <vector>

#include "zfr/commands.h"

namespace zfr {
namespace {

// main searches this table in order, and print_usage lists it, so one row both adds a command and
// documents its arguments.
constexpr Command kCommands[] = {
    {"list", "ARCHIVE", cmd_list},
    {"extract", "ARCHIVE NAME OUTFILE", cmd_extract},
    {"decode", "ARCHIVE NAME OUT.png", cmd_decode},
    {"encode", "IN.png OUT", cmd_encode},
    {"pack", "--family F OUT.zfr FILE...", cmd_pack},
    {"compile", "[--all] [-o OUT] [--encoding sjis|utf8] [--config _CONFIG.ZFR] DIR", cmd_compile},
    {"disasm", "FILE.CMP | ARCHIVE NAME", cmd_disasm},
    {"config", "dump _CONFIG.ZFR | build TEXT _CONFIG.ZFR", cmd_config},
    {"key", "", cmd_key},
    {"wady", "encode IN.wav OUT | decode IN OUT.wav", cmd_wady},
    {"text",
     "export SCRIPTS OUT.po | import SCRIPTS IN.po OUT | check [--po IN.po] [--config F] SCRIPTS",
     cmd_text},
};

// Lists every command with its usage; main prints this to stderr when arguments are missing and to
// stdout when help is asked for.
void print_usage(std::FILE* out) {
  std::fprintf(out, "usage: zfr COMMAND ARGS...\n\ncommands:\n");
  for (const Command& c : kCommands)
    std::fprintf(out, "  zfr %.*s %.*s\n", int(c.name.size()), c.name.data(), int(c.usage.size()),
                 c.usage.data());
  std::fprintf(out, "\nMost commands take --script-key KEY to use a game's own script key.\n");
}

}  // namespace

// Prints "zfr: message" on stderr and returns exit code 1, so a command can end with `return
// fail(...)`.
int fail(std::string_view message) {
  std::fprintf(stderr, "zfr: %.*s\n", int(message.size()), message.data());
  return 1;
}

}  // namespace zfr

int main(int argc, char** argv) {
  using namespace zfr;
  // The program name is dropped, so args[0] is the command.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    print_usage(stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    print_usage(stdout);
    return 0;
  }
  if (args[0] == "--version") {
    std::printf("zfr 0.1.0\n");
    return 0;
  }
  // The first argument picks the command and the rest go to it. A std::exception escaping a
  // command becomes a message with exit code 1, while an unknown or missing command exits with 2.
  for (const Command& c : kCommands) {
    if (args[0] == c.name) {
      try {
        return c.run(Args(args).subspan(1));
      } catch (const std::exception& e) {
        return fail(e.what());
      }
    }
  }
  fail("unknown command '" + args[0] + "' (zfr --help lists them)");
  return 2;
}
