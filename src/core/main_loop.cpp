// The main loop: one pass per presented frame, paced by the display's refresh rate so that
// game time advances by about one 16 ms step per 16 ms whatever the display.
#include "core/main_loop.h"

#include "core/frame_skip.h"

namespace zefr {
namespace {

// Milliseconds since the frame start; unsigned arithmetic keeps a clock that wraps correct.
uint32_t elapsed_ms(Engine& engine) {
  return engine.kit.now_ms() - engine.timing.frame_start;
}

// Slow displays run extra frame steps per presented frame: mode 3 one, mode 4 one and on
// every fourth frame two, so that 24 to 58 Hz still give about 60 steps a second.
void run_extra_steps(Engine& engine, const GameSteps& steps) {
  Timing& t = engine.timing;
  t.frame_skip = 0;
  steps.frame_step(engine);
  if (t.pacing_mode == 4 && (t.frame_counter & 3) == 3) steps.frame_step(engine);
  t.frame_skip = skip_after_extra_steps(elapsed_ms(engine));
  engine.kit.present();
}

void present_and_pace(Engine& engine, const GameSteps& steps) {
  Timing& t = engine.timing;
  switch (t.pacing_mode) {
    case 0:
    case 5: {
      engine.kit.present();
      const uint32_t e = elapsed_ms(engine);
      if (const int rest = pacing_sleep_ms(e); rest > 0) engine.kit.sleep_ms(rest);
      t.frame_skip = skip_after_present(t.frame_skip, e);
      break;
    }
    case 1:
    case 2:
      engine.kit.present();  // the vertical blank paces the loop
      break;
    case 3:
    case 4:
      run_extra_steps(engine, steps);
      break;
    default:
      break;
  }
}

}  // namespace

void run_main_loop(Engine& engine, const GameSteps& steps) {
  Timing& t = engine.timing;
  while (t.quit == 0) {
    t.frame_start = engine.kit.now_ms();
    steps.frame_step(engine);
    if (engine.kit.process_messages() == -1) break;  // the window was closed
    t.frame_skip = skip_after_step(elapsed_ms(engine));
    present_and_pace(engine, steps);
    // Wraps instead of overflowing on a very long run; only its low bits pace anything.
    t.frame_counter = static_cast<int32_t>(static_cast<uint32_t>(t.frame_counter) + 1u);
  }
}

int run_blocking_frame(Engine& engine, const GameSteps& steps) {
  Timing& t = engine.timing;
  t.frame_start = engine.kit.now_ms();
  steps.route_input(engine);  // whether anyone took the input does not matter here
  steps.update_sound(engine);
  steps.compose_frame(engine);
  t.frame_skip = skip_after_blocking_frame(elapsed_ms(engine));
  engine.kit.present();
  return t.frame_skip;
}

int present_sound_only_frame(Engine& engine, const GameSteps& steps) {
  Timing& t = engine.timing;
  steps.update_sound(engine);
  t.frame_skip = skip_after_blocking_frame(elapsed_ms(engine));
  engine.kit.present();
  return t.frame_skip;
}

}  // namespace zefr
