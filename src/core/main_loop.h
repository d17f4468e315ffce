// The game's run from start to end: the single-instance lock, start-up, the main loop paced
// by the display's refresh rate, and the exit steps.
#pragma once

#include <functional>
#include <string>

#include "core/entry_points.h"
#include "core/frame_step.h"
#include "core/input_routing.h"
#include "state/engine.h"

namespace zefr {

// The steps a run is made of. The defaults are the engine's own; a test replaces some to
// watch or count them.
struct GameSteps {
  std::function<int(Engine&)> load_settings = zefr::load_settings;
  std::function<void(Engine&)> build_window_menu = zefr::build_window_menu;
  std::function<void(Engine&)> startup_sequence = zefr::run_startup_sequence;
  std::function<void(Engine&)> restore_graphics = zefr::restore_graphics;
  std::function<void(Engine&)> frame_step = zefr::run_frame_step;
  std::function<bool(Engine&)> route_input = zefr::route_frame_input;
  std::function<void(Engine&)> update_sound = zefr::update_sound;
  std::function<void(Engine&)> compose_frame = zefr::compose_frame;
  std::function<void(Engine&)> write_developer_logs = zefr::write_developer_logs;
  std::function<void(Engine&)> save_system_data = zefr::save_system_data;
};

enum class GameEnd {
  finished,            // the loop ran until the quit flag or the window closed
  already_running,     // another copy runs this game
  lock_failed,         // the lock file could not be made
  no_game_parameters,  // the game directory has no readable "_CONFIG.ZFR"
  bad_screen_mode,     // the kit refused the game's screen size
  startup_failed,      // start-up ended the game before the first frame
  script_failed,       // a script could not load or go on (told on stderr as it happened)
};

struct GameResult {
  GameEnd end = GameEnd::finished;
  std::string message;  // for every end but finished
};

// Runs the game of engine.paths.game_dir to its end. The exit steps run whenever the kit was
// configured, also when start-up failed.
GameResult run_game(Engine& engine, const GameSteps& steps = {});

// The main loop alone, on a configured and started kit, until the quit flag is set or the
// window closes.
void run_main_loop(Engine& engine, const GameSteps& steps);

// A frame for code that keeps the screen alive in a loop of its own: input, sound update,
// composition and present. Returns the frame-skip count.
int run_blocking_frame(Engine& engine, const GameSteps& steps);

// Sound update and present only, timed from the frame start the caller set. Returns the
// frame-skip count.
int present_sound_only_frame(Engine& engine, const GameSteps& steps);

}  // namespace zefr
