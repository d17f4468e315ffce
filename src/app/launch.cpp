/*
 * Turns the arguments into one run and its exit status. Help and version print and stop,
 * check_paths guards everything after them, and --paths prints a report. Otherwise a window or
 * headless backend is wrapped in a Kit that drives an Engine through run_game, with the engine's
 * paths and launch options copied from the command line first. Stale --shot files are removed
 * before the run, so afterwards a missing file can only mean a frame the run never reached.
 */
#include "app/launch.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/paths_report.h"
#include "core/main_loop.h"
#include "core/state_dump.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "platform/line_output.h"
#include "platform/sdl/sdl_backend.h"

namespace zefr::app {
namespace {

constexpr const char* kVersion = "0.1.0";

// Every diagnostic goes through here with the "zefr: " prefix, which is why parse errors are kept
// without it.
void say(const std::string& line) {
  std::fprintf(stderr, "zefr: %s\n", line.c_str());
}

// Only fullscreen reaches the window backend; the frame limit, input, shots, audio output, refresh
// rate and work area go to the headless one. The caller treats a null result as failure and prints
// `error`.
std::unique_ptr<Backend> make_backend(const CommandLine& c, std::string& error) {
  if (!c.headless) {
    SdlOptions options;
    options.start_mode = c.fullscreen ? WindowMode::FullScreen : WindowMode::Windowed;
    return make_sdl_backend(options, error);
  }
  HeadlessOptions options;
  options.max_frames = c.frames;
  options.events_path = c.input_path;
  options.shots = c.shots;
  options.audio_out = c.audio_out;
  options.refresh_rate = c.refresh_rate;
  options.work_width = c.work_width;
  options.work_height = c.work_height;
  return make_headless_backend(options, error);
}

}  // namespace

// For example script_failed gives 0 in a window run but 1 headless, while startup_failed gives 1
// in both; the return after the switch covers a value outside the enumeration.
int exit_status_for(GameEnd end, bool headless) {
  switch (end) {
    case GameEnd::finished:
      return kExitOk;
    case GameEnd::already_running:
    case GameEnd::lock_failed:
    case GameEnd::no_game_parameters:
    case GameEnd::script_failed:
      return headless ? kExitFailure : kExitOk;
    case GameEnd::bad_screen_mode:
    case GameEnd::startup_failed:
      return kExitFailure;
  }
  return kExitFailure;
}

int run_zefr(std::span<const std::string_view> args) {
  const ParsedCommandLine parsed = parse_command_line(args);
  if (!parsed.ok) {
    say(parsed.error);
    return kExitUsage;
  }
  const CommandLine& c = parsed.command_line;
  if (c.action == CommandLine::Action::help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (c.action == CommandLine::Action::version) {
    std::printf("zefr %s\n", kVersion);
    return kExitOk;
  }
  // Help and version come before this check, so they still work when the named directory or output
  // files are wrong.
  if (const std::string problem = check_paths(c); !problem.empty()) {
    say(problem);
    return kExitUsage;
  }
  if (c.action == CommandLine::Action::paths) {
    std::string error;
    const std::optional<std::string> report = paths_report(c.game_dir, c.save_dir, error);
    if (!report) {
      say(error);
      return kExitFailure;
    }
    std::fputs(report->c_str(), stdout);
    return kExitOk;
  }

  std::string error;
  std::unique_ptr<Backend> backend = make_backend(c, error);
  if (!backend) {
    say(error);
    return c.headless ? kExitUsage : kExitFailure;  // headless: the options are bad
  }
  Kit kit(std::move(backend));
  auto engine = std::make_unique<Engine>(kit);
  std::error_code ec;
  engine->paths.game_dir = std::filesystem::canonical(c.game_dir, ec).string();
  if (ec) {
    say(c.game_dir + ": " + ec.message());
    return kExitUsage;
  }
  engine->paths.save_dir = c.save_dir;
  engine->launch.fullscreen = c.fullscreen;
  engine->launch.scale = c.scale;
  engine->launch.script_key = c.script_key;

  // Declared outside the if because the hook holds a reference to it, so it must outlive run_game.
  LineOutput text_out;
  if (!c.text_out.empty()) {
    if (!text_out.open(c.text_out, error)) {
      say("--text-out: " + error);
      return kExitUsage;
    }
    // The empty line that separates pages is not written before the first page.
    engine->hooks.text_out = [&text_out, started = false](const std::string& line) mutable {
      if (line.empty() && !started) return;
      started = true;
      text_out.write_line(line);
    };
  }

  // A shot left from an earlier run must not pass for one of this run.
  for (const auto& [frame, path] : c.shots)
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  const GameResult result = run_game(*engine);
  if (result.end != GameEnd::finished && !result.message.empty()) say(result.message);
  // The dump is written however the game ended; if writing it fails, the result is 1, returned
  // before the shot check and the game's own status.
  if (!c.dump_state.empty()) {
    std::string error;
    if (!write_state_dump(*engine, c.dump_state, error)) {
      say(error);
      return kExitFailure;
    }
  }
  // A shot the run never reached (the game ended first) is a request that was not done.
  for (const auto& [frame, path] : c.shots) {
    if (!std::filesystem::exists(path, ec)) {
      say("--shot " + std::to_string(frame) + ": the run ended before frame " +
          std::to_string(frame) + "; " + path + " not written");
      return kExitFailure;
    }
  }
  return exit_status_for(result.end, c.headless);
}

}  // namespace zefr::app
