// The frame step on the headless kit's virtual clock: a script pause counted in 16 ms frames,
// cut short by a click, and the interpreter's 12 ms budget per frame.
#include <gtest/gtest.h>

#include <fstream>

#include "core/interpreter_fixture.h"

namespace zefr::testing {
namespace {

class FrameTest : public EngineFixture {
 protected:
  // One main-loop pass: the frame start, the frame step, the present.
  void frame() {
    engine().timing.frame_start = engine().kit.now_ms();
    run_frame_step(engine());
    engine().kit.process_messages();
    engine().kit.present();
    ++engine().timing.frame_counter;
  }

  // Frames after the one that ran SLEEP until the countdown is over.
  int frames_of_sleep(int frame_skip) {
    start({{"MAIN", "@SLEEP 1000\n!V1=1"}});
    engine().vars.v[1] = 0;
    frame();
    EXPECT_EQ(engine().modes.sleep_countdown, 1000);
    int frames = 0;
    while (engine().modes.sleep_countdown != 0 && frames < 1000) {
      engine().timing.frame_skip = frame_skip;
      frame();
      ++frames;
    }
    EXPECT_EQ(var("V1"), 0) << "the script still sleeps in the frame the countdown ends";
    frame();
    EXPECT_EQ(var("V1"), 1);
    return frames;
  }
};

TEST_F(FrameTest, A1000MsPauseLasts63Frames) {
  EXPECT_EQ(frames_of_sleep(0), 63);
}

TEST_F(FrameTest, SkippedFramesShortenThePause) {
  EXPECT_EQ(frames_of_sleep(1), 32);  // 32 ms a frame
  EXPECT_EQ(frames_of_sleep(3), 16);  // 64 ms a frame
}

TEST_F(FrameTest, AClickEndsThePauseAtOnce) {
  const auto events = dir_ / "events.txt";
  std::ofstream(events) << "3 click 10 10\n";
  HeadlessOptions options;
  options.events_path = events.string();
  start_kit(options);
  start({{"MAIN", "@SLEEP 1000\n!V1=1"}});
  // The click pumped after the third present is read by the fifth frame step.
  for (int n = 0; n < 4; ++n) frame();
  EXPECT_EQ(engine().modes.sleep_countdown, 1000 - 3 * 16);
  frame();
  EXPECT_EQ(engine().modes.sleep_countdown, 0);
  EXPECT_EQ(var("V1"), 0);  // the click's frame goes to the input only
  frame();
  EXPECT_EQ(var("V1"), 1);
}

TEST_F(FrameTest, CommandsThatGoOnRunUntil12MsHavePassed) {
  start({{"MAIN", "@LOOP\n{\n!V1=V1+1\n}"}});
  engine().timing.frame_start = engine().kit.now_ms();
  run_interpreter_loop(engine());
  const uint32_t spent = engine().kit.now_ms() - engine().timing.frame_start;
  EXPECT_GT(spent, kInterpreterBudgetMs);
  EXPECT_LE(spent, kInterpreterBudgetMs + 1);
  EXPECT_GT(var("V1"), 10);
  const int32_t first_frame = var("V1");
  engine().timing.frame_start = engine().kit.now_ms();
  run_interpreter_loop(engine());
  EXPECT_GT(var("V1"), first_frame) << "the next frame goes on where this one stopped";
}

TEST_F(FrameTest, ACommandThatStopsEndsTheFramesStepping) {
  start({{"MAIN", "!V1=1\n@STOP\n!V1=2"}});
  engine().timing.frame_start = engine().kit.now_ms();
  run_interpreter_loop(engine());
  EXPECT_EQ(var("V1"), 1);
  run_interpreter_loop(engine());
  EXPECT_EQ(var("V1"), 2);
}

TEST_F(FrameTest, CommentsGrantAnExtraStepAndVsyncYields) {
  start({{"MAIN", "!S10=1\n;comment\n!V1=1\n@VSYNC\n!V2=1"}});
  engine().timing.frame_start = engine().kit.now_ms();
  run_interpreter_loop(engine());  // S10=1 stops at once
  EXPECT_EQ(var("V1"), 0);
  run_interpreter_loop(engine());  // the comment's extra step runs V1=1 as well
  EXPECT_EQ(var("V1"), 1);
  run_interpreter_loop(engine());  // VSYNC
  EXPECT_EQ(var("V2"), 0);
  run_interpreter_loop(engine());
  EXPECT_EQ(var("V2"), 1);
}

TEST_F(FrameTest, SkipModeEndsClickWaits) {
  start({{"MAIN", "@CLICK\n!V1=1"}});
  frame();
  EXPECT_EQ(engine().modes.wait_kind, kWaitClick);
  frame();
  EXPECT_EQ(var("V1"), 0);
  engine().modes.skip_mode = 1;
  frame();
  EXPECT_EQ(var("V1"), 1);
}

TEST_F(FrameTest, AutoModeEndsAWaitWhenItsCountdownRunsOut) {
  start({{"MAIN", "@CLICK\n!V1=1"}});
  frame();
  engine().modes.auto_mode = 1;
  engine().modes.auto_countdown = 3;
  frame();
  frame();
  EXPECT_EQ(engine().modes.wait_kind, kWaitClick);
  frame();
  EXPECT_EQ(engine().modes.wait_kind, kWaitNone);
  frame();
  EXPECT_EQ(var("V1"), 1);
}

}  // namespace
}  // namespace zefr::testing
