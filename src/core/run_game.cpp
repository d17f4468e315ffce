// A run from start to end: lock, settings, kit configuration, start-up, the main loop and
// the exit steps, in that order.
#include <string>

#include "core/main_loop.h"
#include "platform/instance_lock.h"

namespace zefr {
namespace {

constexpr int kWindowIconResource = 185;

// Configures the kit before it starts. False when the game's screen size is refused.
bool configure_kit(Engine& engine, std::string& error) {
  Kit& kit = engine.kit;
  const GameParams& params = engine.params;
  kit.set_log(false);
  kit.set_archive_extension("ZFR");
  if (kit.set_screen_mode(params.screen_width, params.screen_height, 32, 60) != 0) {
    error = "the game's screen size " + std::to_string(params.screen_width) + "x" +
            std::to_string(params.screen_height) + " cannot be used";
    return false;
  }
  const WindowResizeMode resize = params.window_resize_mode();
  kit.allow_resizing(resize != WindowResizeMode::Fixed);
  kit.set_window_icon(kWindowIconResource);

  // A window too tall for the desktop starts smaller, unless the player chose a size.
  Timing& t = engine.timing;
  t.window_scale = engine.launch.scale > 0.0
                       ? engine.launch.scale
                       : fitted_window_scale(static_cast<int>(resize), kit.work_area().second,
                                             params.screen_height);
  if (t.window_scale != 1.0) kit.set_window_size_factor(t.window_scale, -1.0);

  kit.set_windowed(!engine.launch.fullscreen);
  kit.set_window_title(params.window_caption);
  return true;
}

void install_hooks(Engine& engine, const GameSteps& steps) {
  engine.hooks.run_blocking_frame = [&engine, &steps] { return run_blocking_frame(engine, steps); };
  engine.hooks.present_sound_only_frame = [&engine, &steps] {
    return present_sound_only_frame(engine, steps);
  };
  engine.hooks.reset_to_script_scene = [&engine] { reset_to_script_scene(engine); };
}

// Written data first, while the kit and the lock are still held.
void run_exit_steps(Engine& engine, const GameSteps& steps) {
  steps.write_developer_logs(engine);
  steps.save_system_data(engine);
  engine.kit.end();
  engine.kit.set_graphics_restore(nullptr);
  engine.hooks = Hooks{};  // they refer to `steps`, which ends with the run
}

}  // namespace

GameResult run_game(Engine& engine, const GameSteps& steps) {
  InstanceLock lock;
  std::string error;
  switch (lock.acquire(engine.paths.game_dir, engine.paths.lock_dir, error)) {
    case InstanceLock::Result::acquired:
      break;
    case InstanceLock::Result::held_elsewhere:
      return {GameEnd::already_running, "another copy of this game is already running"};
    case InstanceLock::Result::failed:
      return {GameEnd::lock_failed, "cannot take the single-instance lock: " + error};
  }

  if (steps.load_settings(engine) != 0) {
    return {GameEnd::no_game_parameters, engine.status.failure};
  }
  if (!configure_kit(engine, error)) return {GameEnd::bad_screen_mode, error};

  install_hooks(engine, steps);
  steps.build_window_menu(engine);
  steps.startup_sequence(engine);
  engine.kit.set_graphics_restore([&engine, &steps] { steps.restore_graphics(engine); });

  GameResult result;
  if (engine.timing.quit != 0) {
    result = {GameEnd::startup_failed, engine.status.failure.empty()
                                           ? "the game ended during start-up"
                                           : engine.status.failure};
  } else {
    set_refresh_rate(engine.timing, engine.kit.refresh_rate());
    run_main_loop(engine, steps);
    if (!engine.status.script_failure.empty()) result.end = GameEnd::script_failed;
  }
  run_exit_steps(engine, steps);
  return result;  // the lock is released last, as the run ends
}

}  // namespace zefr
