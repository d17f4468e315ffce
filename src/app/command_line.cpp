/*
 * Turns the program's arguments into a CommandLine. Each option is looked up in a table that gives
 * its name, whether it takes a value, whether it needs --headless, and an apply function that
 * checks and stores the value. The value comes after '=' or from the next argument. Rules that
 * join options (shots within --frames, headless-only options needing --headless) are checked once
 * every argument is read. check_paths is a separate step that touches the filesystem: the game
 * directory must exist and each output file must be writable.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "state/script_key.h"

namespace zefr::app {

// The bounds shown here for --scale, --frames and --shot match what the parsers below accept.
const char kUsage[] =
    "usage: zefr [OPTIONS] [GAME_DIR]\n"
    "Runs the game in GAME_DIR (default: the current directory).\n"
    "\n"
    "  --fullscreen         start in full screen\n"
    "  --scale X            window size factor (0 < X <= 16)\n"
    "  --save-dir DIR       keep save files in DIR\n"
    "  --script-key KEY     the game's script scramble key\n"
    "  --text-out FILE      write each page's speaker and text to FILE as it appears\n"
    "                       (- for standard output), for screen readers and text tools\n"
    "  --paths              print where GAME_DIR's settings, saves, caches and logs live\n"
    "  --headless           run without a window, on a virtual clock\n"
    "  --version            print the version and exit\n"
    "  --help               print this help and exit\n"
    "\n"
    "With --headless only:\n"
    "  --frames N           close the game after N presented frames\n"
    "  --input FILE         replay input events from FILE\n"
    "  --shot N:FILE.png    write presented frame N to FILE.png (repeatable)\n"
    "  --audio-out FILE.wav write the sound output to FILE.wav\n"
    "  --dump-state FILE    at exit, write variables, modes and position to FILE\n"
    "  --refresh HZ         display refresh rate (default 60)\n"
    "  --work-area WxH      desktop work area (default 1920x1040)\n";

namespace {

// Accepts only text that from_chars reads to the very end as a base-10 int within [low, high]. So
// "12x", " 5", "+5" and values that overflow int are refused. On failure, out keeps its old value.
bool parse_int(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Same whole-text rule for a double. from_chars can read "inf" or "nan", so isfinite turns those
// away. "16" and "1e1" pass; "0", "-2" and "16.5" fail.
bool parse_scale(std::string_view text, double& out) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (!std::isfinite(value) || value <= 0.0 || value > 16.0) return false;
  out = value;
  return true;
}

constexpr int kIntMax = std::numeric_limits<int>::max();

using Apply = bool (*)(CommandLine&, std::string_view value, std::string& error);

// One row of the option table. takes_value makes the parser demand a non-empty value.
// headless_only counts the option toward the --headless rule. apply stores the value, or fills
// error and returns false.
struct Option {
  std::string_view name;
  bool takes_value;
  bool headless_only;
  Apply apply;
};

// Searched by exact name. When an option repeats, the later one overwrites its field, except
// --shot, which appends a new pair each time.
const Option kOptions[] = {
    {"--help", false, false,
     [](CommandLine& c, std::string_view, std::string&) {
       c.action = CommandLine::Action::help;
       return true;
     }},
    {"--version", false, false,
     [](CommandLine& c, std::string_view, std::string&) {
       c.action = CommandLine::Action::version;
       return true;
     }},
    {"--paths", false, false,
     [](CommandLine& c, std::string_view, std::string&) {
       c.action = CommandLine::Action::paths;
       return true;
     }},
    {"--text-out", true, false,
     [](CommandLine& c, std::string_view v, std::string&) {
       c.text_out = v;
       return true;
     }},
    {"--headless", false, false,
     [](CommandLine& c, std::string_view, std::string&) { return c.headless = true; }},
    {"--fullscreen", false, false,
     [](CommandLine& c, std::string_view, std::string&) { return c.fullscreen = true; }},
    {"--scale", true, false,
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (parse_scale(v, c.scale)) return true;
       error = "--scale: '" + std::string(v) + "' is not a number above 0 and at most 16";
       return false;
     }},
    {"--save-dir", true, false,
     [](CommandLine& c, std::string_view v, std::string&) {
       c.save_dir = v;
       return true;
     }},
    {"--script-key", true, false,
     [](CommandLine& c, std::string_view v, std::string& error) {
       // An empty problem string means the key passed. Otherwise the problem text is reported
       // after the option name.
       if (const std::string problem = check_script_key(v); !problem.empty()) {
         error = "--script-key: " + problem;
         return false;
       }
       c.script_key = v;
       return true;
     }},
    {"--frames", true, true,
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (parse_int(v, 1, kIntMax, c.frames)) return true;
       error = "--frames: '" + std::string(v) + "' is not a whole number of at least 1";
       return false;
     }},
    {"--input", true, true,
     [](CommandLine& c, std::string_view v, std::string&) {
       c.input_path = v;
       return true;
     }},
    {"--shot", true, true,
     [](CommandLine& c, std::string_view v, std::string& error) {
       // Split at the first colon, so the file part may hold colons: "5:C:\a.png" gives frame 5
       // and file "C:\a.png". An empty file part or a frame below 1 is refused.
       const size_t colon = v.find(':');
       int frame = 0;
       if (colon == std::string_view::npos || colon + 1 == v.size() ||
           !parse_int(v.substr(0, colon), 1, kIntMax, frame)) {
         error = "--shot: '" + std::string(v) + "' is not FRAME:FILE.png with FRAME at least 1";
         return false;
       }
       c.shots.emplace_back(frame, std::string(v.substr(colon + 1)));
       return true;
     }},
    {"--audio-out", true, true,
     [](CommandLine& c, std::string_view v, std::string&) {
       c.audio_out = v;
       return true;
     }},
    {"--dump-state", true, true,
     [](CommandLine& c, std::string_view v, std::string&) {
       c.dump_state = v;
       return true;
     }},
    {"--refresh", true, true,
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (parse_int(v, 1, 1000, c.refresh_rate)) return true;
       error = "--refresh: '" + std::string(v) + "' is not a rate from 1 to 1000 Hz";
       return false;
     }},
    {"--work-area", true, true,
     [](CommandLine& c, std::string_view v, std::string& error) {
       // Split at the first lowercase 'x', with both sides from 1 to 65535. "1920x1040" passes;
       // "1920X1040" fails.
       const size_t x = v.find('x');
       if (x != std::string_view::npos && parse_int(v.substr(0, x), 1, 65535, c.work_width) &&
           parse_int(v.substr(x + 1), 1, 65535, c.work_height)) {
         return true;
       }
       error = "--work-area: '" + std::string(v) + "' is not WIDTHxHEIGHT in pixels";
       return false;
     }},
};

const Option* find_option(std::string_view name) {
  // "-h" is the only short alias.
  if (name == "-h") name = "--help";
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A file can be written at `path`: its folder exists and takes a new file, or the file
// exists and can be opened for writing. Nothing is left behind by the check.
bool writable_file(const std::string& path) {
  std::error_code ec;
  // If exists itself fails, the path cannot be inspected, so it counts as not writable. A
  // directory is never a file target.
  const bool existed = std::filesystem::exists(path, ec);
  if (ec || (existed && std::filesystem::is_directory(path, ec))) return false;
  bool ok;
  {
    // Append mode creates a missing file but never truncates an existing one, so a file that was
    // already there keeps its contents.
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    ok = probe.is_open();
  }
  // Only a file that the probe created is removed. Errors from remove are swallowed through ec.
  if (ok && !existed) std::filesystem::remove(path, ec);
  return ok;
}

}  // namespace

// Stops at the first error and returns it with ok false. ok is set only after every argument and
// every rule across options has passed.
ParsedCommandLine parse_command_line(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  CommandLine& c = result.command_line;
  bool game_dir_given = false;
  bool options_ended = false;
  std::string_view headless_only_seen;

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // An empty argument, a lone "-", and anything after "--" are taken as the game directory. A
    // second one is an error.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      if (game_dir_given) {
        result.error = "more than one game directory: '" + std::string(arg) + "'";
        return result;
      }
      c.game_dir = arg;
      game_dir_given = true;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // --name=value is the same as --name value.
    std::string_view inline_value;
    bool has_inline_value = false;
    // Split at the first '=', so "--shot=3:a=b.png" gives the value "3:a=b.png".
    if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
      inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_inline_value = true;
    }
    const Option* option = find_option(arg);
    if (option == nullptr) {
      result.error = "unknown option '" + std::string(arg) + "' (see zefr --help)";
      return result;
    }
    std::string_view value;
    if (option->takes_value) {
      if (has_inline_value) {
        value = inline_value;
      } else if (i + 1 < args.size()) {
        // The next argument is taken even if it starts with '-', so "--save-dir --help" saves into
        // a directory named "--help".
        value = args[++i];
      } else {
        result.error = std::string(arg) + " needs a value";
        return result;
      }
      // An empty value, such as "--scale=" or an empty next argument, is refused just like a
      // missing one.
      if (value.empty()) {
        result.error = std::string(arg) + " needs a value";
        return result;
      }
    } else if (has_inline_value) {
      result.error = std::string(arg) + " takes no value";
      return result;
    }
    // Only the first headless-only option is remembered, for the message. The check waits until
    // after the loop because --headless may come later.
    if (option->headless_only && headless_only_seen.empty()) headless_only_seen = option->name;
    if (!option->apply(c, value, result.error)) return result;
  }

  // Done after the loop, so --frames and --shot may come in any order. It applies only when
  // c.frames is positive: with --frames 100, "--shot 150:a.png" fails.
  for (const auto& [frame, path] : c.shots) {
    if (c.frames > 0 && frame > c.frames) {
      result.error = "--shot " + std::to_string(frame) + ": after the last frame (--frames " +
                     std::to_string(c.frames) + ")";
      return result;
    }
  }
  // Headless-only options are accepted without --headless when the action is not run, such as with
  // --help.
  if (c.action == CommandLine::Action::run && !c.headless && !headless_only_seen.empty()) {
    result.error = std::string(headless_only_seen) + " needs --headless";
    return result;
  }
  result.ok = true;
  return result;
}

// Returns the first problem found, or an empty string if there is none. The game directory is
// checked first, then shots, audio, state dump and text output. Probe files may be created and
// removed along the way.
std::string check_paths(const CommandLine& c) {
  std::error_code ec;
  if (!std::filesystem::is_directory(c.game_dir, ec)) {
    return c.game_dir + ": no such game directory";
  }
  for (const auto& [frame, path] : c.shots) {
    if (!writable_file(path)) return "--shot: cannot write '" + path + "'";
  }
  if (!c.audio_out.empty() && !writable_file(c.audio_out)) {
    return "--audio-out: cannot write '" + c.audio_out + "'";
  }
  if (!c.dump_state.empty() && !writable_file(c.dump_state)) {
    return "--dump-state: cannot write '" + c.dump_state + "'";
  }
  // "-" means standard output, so no file is checked for it.
  if (!c.text_out.empty() && c.text_out != "-" && !writable_file(c.text_out)) {
    return "--text-out: cannot write '" + c.text_out + "'";
  }
  return {};
}

}  // namespace zefr::app
