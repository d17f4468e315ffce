// The `zefr` command line: `zefr [OPTIONS] [GAME_DIR]`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zefr::app {

struct CommandLine {
  enum class Action { run, help, version, paths };
  Action action = Action::run;

  std::string game_dir = ".";
  bool fullscreen = false;
  double scale = 0.0;  // 0: from the desktop's work area
  std::string save_dir;
  std::string script_key;
  std::string text_out;  // --text-out: each page's speaker and text as UTF-8 lines

  // Only with --headless.
  bool headless = false;
  int frames = -1;  // -1: until the game ends
  std::string input_path;
  std::vector<std::pair<int, std::string>> shots;  // presented frame (1-based) -> PNG path
  std::string audio_out;
  std::string dump_state;  // state dump written at exit
  int refresh_rate = 60;
  int work_width = 1920, work_height = 1040;
};

struct ParsedCommandLine {
  bool ok = false;
  CommandLine command_line;
  std::string error;  // one line, without the "zefr: " prefix
};

// Reads the arguments after the program name. Checks forms and ranges only; the files and
// directories named are checked by check_paths.
ParsedCommandLine parse_command_line(std::span<const std::string_view> args);

// Checks that the game directory exists and that every output file can be written. Empty
// when all is well, else one line saying what is wrong.
std::string check_paths(const CommandLine& command_line);

extern const char kUsage[];

}  // namespace zefr::app
