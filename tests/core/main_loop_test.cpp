// The run of a game on a headless kit: start-up, pacing, blocking frames and the exit steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/startup_fixture.h"
#include "platform/headless/headless_backend.h"
#include "platform/instance_lock.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// A kit on the headless backend with an engine on it, and a game directory whose settings
// are given in the test instead of read from a file.
class RunTest : public ::testing::Test {
 protected:
  // Each test gets its own folder named after it, cleared first so files left by an earlier run
  // cannot leak in; the game and lock folders the engine is pointed at are made here.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_run_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    fs::create_directories(root_ / "locks");
    // The exit steps write the settings store: into this test's folder, never the user's.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Remembers whether the variable was set at all, so TearDown can unset it rather than leave it
    // set to an empty string.
    saved_config_ = config ? std::optional<std::string>(config) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  void TearDown() override {
    // The engine was built on a reference to the kit, so it is destroyed before the kit.
    engine_.reset();
    kit_.reset();
    if (saved_config_)
      ::setenv("XDG_CONFIG_HOME", saved_config_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
  }

  // Each call replaces the kit and engine, which lets the looping tests start every case afresh;
  // the backend's error text is shown if it cannot be made.
  Engine& start_engine(HeadlessOptions options) {
    std::string error;
    std::unique_ptr<Backend> backend = make_headless_backend(options, error);
    EXPECT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->paths.game_dir = (root_ / "game").string();
    engine_->paths.lock_dir = (root_ / "locks").string();
    return *engine_;
  }

  // Steps with settings for a 640x480 game that the player may resize, and empty frames.
  GameSteps quiet_steps(int resize_mode = 0, int screen_height = 480) {
    GameSteps steps;
    // Returning 0 reports the settings as loaded; the width is always 640 and only the height and
    // resize mode vary between tests.
    steps.load_settings = [resize_mode, screen_height](Engine& e) {
      e.params.screen_width = 640;
      e.params.screen_height = screen_height;
      e.params.param[kParamWindowResizeMode] = resize_mode;
      e.params.window_caption = "test";
      return 0;
    };
    steps.build_window_menu = [](Engine&) {};
    // ASSERT_EQ inside the lambda returns only from the lambda, so a failed kit start is recorded
    // as a test failure at this point.
    steps.startup_sequence = [](Engine& e) { ASSERT_EQ(e.kit.start(), 0); };
    // Clearing the screen is the whole frame, so the frame timing comes from the loop alone.
    steps.frame_step = [](Engine& e) { e.kit.clear_screen(); };
    steps.write_developer_logs = [](Engine&) {};
    steps.save_system_data = [](Engine&) {};
    return steps;
  }

  bool lock_is_free() {
    InstanceLock probe;
    std::string error;
    // A probe lock on the same game and lock folders; acquiring it shows that the run no longer
    // holds the instance lock.
    return probe.acquire((root_ / "game").string(), (root_ / "locks").string(), error) ==
           InstanceLock::Result::acquired;
  }

  fs::path root_;
  std::optional<std::string> saved_config_;
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

// At 25 Hz the loop is expected to pick pacing mode 4, and the step counts per presented frame
// repeat 2, 2, 2, 3.
TEST_F(RunTest, PacingModeFourRunsTwoOrThreeStepsPerPresentedFrame) {
  HeadlessOptions options;
  options.refresh_rate = 25;
  Engine& engine = start_engine(options);
  std::map<int, int> steps_per_frame;
  GameSteps steps = quiet_steps();
  steps.frame_step = [&](Engine& e) {
    ++steps_per_frame[e.timing.frame_counter];
    // Quitting during frame 8's first step leaves frames 0 to 7 as the complete ones that are
    // checked.
    if (e.timing.frame_counter == 8) e.timing.quit = 1;
  };
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_EQ(engine.timing.pacing_mode, 4);
  const std::vector<int> expected = {2, 2, 2, 3, 2, 2, 2, 3};
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(steps_per_frame[frame], expected[frame]) << "frame " << frame;
  }
}

// At 30 Hz the loop is expected to pick pacing mode 3 and run exactly two steps for each presented
// frame.
TEST_F(RunTest, PacingModeThreeRunsTwoStepsPerPresentedFrame) {
  HeadlessOptions options;
  options.refresh_rate = 30;
  Engine& engine = start_engine(options);
  std::map<int, int> steps_per_frame;
  GameSteps steps = quiet_steps();
  steps.frame_step = [&](Engine& e) {
    ++steps_per_frame[e.timing.frame_counter];
    if (e.timing.frame_counter == 4) e.timing.quit = 1;
  };
  run_game(engine, steps);
  EXPECT_EQ(engine.timing.pacing_mode, 3);
  for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(steps_per_frame[frame], 2) << frame;
}

TEST_F(RunTest, VerticalBlankModesRunOneStepPerFrameUntilTheWindowCloses) {
  for (int refresh : {60, 75}) {
    HeadlessOptions options;
    options.refresh_rate = refresh;
    // The headless window closes after five presented frames, ending the run without quit being
    // set.
    options.max_frames = 5;
    Engine& engine = start_engine(options);
    int steps_run = 0;
    GameSteps steps = quiet_steps();
    steps.frame_step = [&](Engine&) { ++steps_run; };
    EXPECT_EQ(run_game(engine, steps).end, GameEnd::finished);
    EXPECT_EQ(engine.timing.frame_counter, 5) << refresh << " Hz";
    EXPECT_EQ(steps_run, 6) << refresh << " Hz";  // the last pass finds the window closed
  }
}

// At 144 Hz the loop is expected to pace by sleeping (mode 0). Each pass from one frame start to
// the next then lasts 16 or 17 ms, whatever the frame's own 3 ms of work.
TEST_F(RunTest, SleepPacedModeHoldsEachPassToSixteenMilliseconds) {
  HeadlessOptions options;
  options.refresh_rate = 144;
  Engine& engine = start_engine(options);
  std::vector<uint32_t> starts;
  GameSteps steps = quiet_steps();
  steps.frame_step = [&](Engine& e) {
    starts.push_back(e.timing.frame_start);
    e.kit.sleep_ms(3);  // the work of the frame
    if (starts.size() == 6) e.timing.quit = 1;
  };
  run_game(engine, steps);
  EXPECT_EQ(engine.timing.pacing_mode, 0);
  ASSERT_EQ(starts.size(), 6u);
  for (size_t i = 1; i < starts.size(); ++i) {
    // Unsigned subtraction of the millisecond stamps still gives the right gap if the counter
    // wraps between passes.
    const uint32_t pass = starts[i] - starts[i - 1];
    EXPECT_GE(pass, 16u) << "pass " << i;
    EXPECT_LE(pass, 17u) << "pass " << i;
  }
}

TEST_F(RunTest, FrameSkipCountsTheOverrunOfASlowStep) {
  struct Case {
    int step_ms, skip;
  };
  // At 60 Hz a 40 ms step is expected to leave a frame skip of 2, while a 200 ms step and a 5 ms
  // step both leave 0.
  for (const Case c : {Case{40, 2}, Case{200, 0}, Case{5, 0}}) {
    HeadlessOptions options;
    options.refresh_rate = 60;
    Engine& engine = start_engine(options);
    GameSteps steps = quiet_steps();
    steps.frame_step = [&](Engine& e) {
      e.kit.sleep_ms(c.step_ms);
      e.timing.quit = 1;
    };
    run_game(engine, steps);
    EXPECT_EQ(engine.timing.frame_skip, c.skip) << c.step_ms << " ms";
  }
}

// Closing the window after three frames must lead to the developer logs and then the system save.
// The instance lock is still held during the save and released after it.
TEST_F(RunTest, ExitStepsRunInOrderWhenTheWindowCloses) {
  HeadlessOptions options;
  options.max_frames = 3;
  Engine& engine = start_engine(options);
  std::vector<std::string> order;
  GameSteps steps = quiet_steps();
  steps.frame_step = [&](Engine&) {
    // Records only the first of a run of frame steps, so the order shows phases rather than a
    // count of frames.
    if (order.empty() || order.back() != "frame") order.push_back("frame");
  };
  steps.write_developer_logs = [&](Engine&) { order.push_back("logs"); };
  steps.save_system_data = [&](Engine&) {
    order.push_back("system save");
    // Still one copy: the lock is released only after the data is written.
    EXPECT_FALSE(lock_is_free());
  };
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "logs", "system save"}));
  EXPECT_TRUE(lock_is_free());
  EXPECT_FALSE(engine.hooks.run_blocking_frame);  // no hook outlives the run
}

// Runs once with the error log off and once with it on; only the second may leave _LOG_ERR.TXT,
// and neither run writes _LOG_SEQ.TXT.
TEST_F(RunTest, DeveloperLogsAreWrittenAtExitOnlyWhenSwitchedOn) {
  for (bool on : {false, true}) {
    HeadlessOptions options;
    options.max_frames = 1;
    Engine& engine = start_engine(options);
    engine.devlog.error_log_on = on;
    engine.devlog.error_log = {"E1"};
    GameSteps steps = quiet_steps();
    // Uses the engine's real log writer instead of the quiet do-nothing step.
    steps.write_developer_logs = zefr::write_developer_logs;
    run_game(engine, steps);
    const fs::path file = root_ / "game" / "_LOG_ERR.TXT";
    EXPECT_EQ(fs::exists(file), on);
    EXPECT_FALSE(fs::exists(root_ / "game" / "_LOG_SEQ.TXT"));
    if (on) {
      std::ifstream in(file, std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // The single entry is written with a CR LF line ending.
      EXPECT_EQ(text, "E1\r\n");
    }
  }
}

// Another holder of the instance lock on the same folders makes run_game return already_running
// before it loads settings or saves anything.
TEST_F(RunTest, ASecondCopyEndsBeforeAnythingRuns) {
  Engine& engine = start_engine({});
  InstanceLock first;
  std::string error;
  ASSERT_EQ(first.acquire(engine.paths.game_dir, engine.paths.lock_dir, error),
            InstanceLock::Result::acquired);
  bool anything_ran = false;
  GameSteps steps = quiet_steps();
  steps.load_settings = [&](Engine&) {
    anything_ran = true;
    return 0;
  };
  steps.save_system_data = [&](Engine&) { anything_ran = true; };
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::already_running);
  EXPECT_NE(result.message.find("already running"), std::string::npos) << result.message;
  EXPECT_FALSE(anything_ran);
}

// With the real settings loader and no parameter file, the run ends as no_game_parameters and the
// message names the missing file. Neither start-up nor the save runs, and the lock is left free.
TEST_F(RunTest, WithoutGameParametersNothingStartsAndNothingIsSaved) {
  Engine& engine = start_engine({});
  bool started = false, saved = false;
  GameSteps steps = quiet_steps();
  steps.load_settings = zefr::load_settings;  // the game directory has no _CONFIG.ZFR
  steps.startup_sequence = [&](Engine&) { started = true; };
  steps.save_system_data = [&](Engine&) { saved = true; };
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::no_game_parameters);
  EXPECT_NE(result.message.find("_CONFIG.ZFR"), std::string::npos) << result.message;
  EXPECT_FALSE(started);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(lock_is_free());
}

// A start-up that records a failure and sets quit skips every frame step. The system save still
// runs, and the failure text comes back unchanged as the result message.
TEST_F(RunTest, AFailedStartUpSkipsTheLoopButRunsTheExitSteps) {
  Engine& engine = start_engine({});
  std::vector<std::string> order;
  GameSteps steps = quiet_steps();
  steps.startup_sequence = [&](Engine& e) {
    e.status.failure = "起動に必要なファイルがみつかりません。";
    e.timing.quit = 1;
  };
  steps.frame_step = [&](Engine&) { order.push_back("frame"); };
  steps.save_system_data = [&](Engine&) { order.push_back("system save"); };
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::startup_failed);
  EXPECT_EQ(result.message, "起動に必要なファイルがみつかりません。");
  EXPECT_EQ(order, std::vector<std::string>{"system save"});
}

TEST_F(RunTest, ARefusedScreenSizeIsReported) {
  Engine& engine = start_engine({});
  // A height of 0 is expected to be refused, with the message naming the size as 640x0.
  GameSteps steps = quiet_steps(0, 0);  // a 640x0 screen
  const GameResult result = run_game(engine, steps);
  EXPECT_EQ(result.end, GameEnd::bad_screen_mode);
  EXPECT_NE(result.message.find("640x0"), std::string::npos) << result.message;
}

// A 720-pixel-high game in a 700-pixel-high work area. Resize mode 0 is expected to start below
// full size at 700/784, and modes 1 and 2 at full size. A launch scale set by the player is kept
// as given.
TEST_F(RunTest, WindowStartsSmallerWhenTheWorkAreaIsTooLow) {
  struct Case {
    int resize_mode;
    double launch_scale;
    double scale;
  };
  const Case cases[] = {
      {0, 0.0, 700.0 / 784.0},
      {1, 0.0, 1.0},
      {2, 0.0, 1.0},
      {0, 1.5, 1.5},  // the player's choice wins
  };
  for (const Case& c : cases) {
    HeadlessOptions options;
    options.work_width = 1280;
    options.work_height = 700;
    options.max_frames = 1;
    Engine& engine = start_engine(options);
    engine.launch.scale = c.launch_scale;
    run_game(engine, quiet_steps(c.resize_mode, 720));
    // The engine's recorded scale and the kit's window factor must both match the expected value.
    EXPECT_DOUBLE_EQ(engine.timing.window_scale, c.scale) << "resize mode " << c.resize_mode;
    EXPECT_DOUBLE_EQ(engine.kit.window_size_factor(), c.scale) << "resize mode " << c.resize_mode;
  }
}

// run_blocking_frame, called from inside a frame step, runs input, sound and composition once each
// in that order and returns the frame skip. The 40 ms composition is expected to give 2.
TEST_F(RunTest, BlockingFrameRunsInputSoundAndCompositionThenPresents) {
  HeadlessOptions options;
  options.max_frames = 2;
  Engine& engine = start_engine(options);
  std::vector<std::string> order;
  int skip = -1;
  GameSteps steps = quiet_steps();
  steps.route_input = [&](Engine&) {
    order.push_back("input");
    return true;
  };
  steps.update_sound = [&](Engine&) { order.push_back("sound"); };
  steps.compose_frame = [&](Engine& e) {
    order.push_back("compose");
    e.kit.sleep_ms(40);
  };
  steps.frame_step = [&](Engine& e) {
    // Calls the hook only on the first frame step, so each phase is recorded once.
    if (skip < 0) skip = e.hooks.run_blocking_frame();
  };
  run_game(engine, steps);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "sound", "compose"}));
  EXPECT_EQ(skip, 2);
}

// present_sound_only_frame runs only the sound step and measures its skip from the frame_start the
// caller set. The 50 ms slept beforehand therefore counts, and the test expects 3.
TEST_F(RunTest, SoundOnlyFrameIsTimedFromTheCallersFrameStart) {
  HeadlessOptions options;
  options.max_frames = 2;
  Engine& engine = start_engine(options);
  std::vector<std::string> order;
  int skip = -1;
  GameSteps steps = quiet_steps();
  steps.route_input = [&](Engine&) { return order.push_back("input"), true; };
  steps.update_sound = [&](Engine&) { order.push_back("sound"); };
  steps.compose_frame = [&](Engine&) { order.push_back("compose"); };
  steps.frame_step = [&](Engine& e) {
    if (skip >= 0) return;
    // The measured time starts from this value, not from the moment the hook is called.
    e.timing.frame_start = e.kit.now_ms();
    e.kit.sleep_ms(50);
    skip = e.hooks.present_sound_only_frame();
  };
  run_game(engine, steps);
  EXPECT_EQ(order, std::vector<std::string>{"sound"});
  EXPECT_EQ(skip, 3);
}

// With no steps passed in, run_game uses the engine's own steps, reading the parameter file and
// the start archive written here.
TEST_F(RunTest, TheEnginesOwnStepsRunAGameFromItsParameterFile) {
  std::vector<char> params(4096, 0);
  // Bytes 512 and 513 together give the width as 64 + 1 × 256 = 320.
  params[512] = 64;  // width 320
  params[513] = 1;
  params[514] = char(240);   // height 240
  params[520] = char(0xFF);  // no size code: the width and height above hold
  std::ofstream(root_ / "game" / "_CONFIG.ZFR", std::ios::binary)
      .write(params.data(), std::streamsize(params.size()));
  startup_test::write_start_archive(root_ / "game");
  HeadlessOptions options;
  options.refresh_rate = 75;
  options.max_frames = 3;
  Engine& engine = start_engine(options);
  ::testing::internal::CaptureStderr();
  const GameResult result = run_game(engine);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_EQ(engine.kit.screen_width(), 320);
  EXPECT_EQ(engine.kit.screen_height(), 240);
  EXPECT_EQ(engine.timing.refresh_rate_raw, 75);
  // At 75 Hz the engine's own run is expected to select pacing mode 1.
  EXPECT_EQ(engine.timing.pacing_mode, 1);
  EXPECT_EQ(engine.timing.frame_counter, 3);
  // The exit steps kept the player's data.
  EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "game" / "save" / "save00.sav"));
  // No output on stderr may name frame composition.
  EXPECT_EQ(err.find("frame composition"), std::string::npos) << err;
}

// The same name reported over three frames is expected to appear once, as a single line prefixed
// with zefr:.
TEST_F(RunTest, UnbuiltStepsReportOncePerEngine) {
  HeadlessOptions options;
  Engine& engine = start_engine(options);
  ::testing::internal::CaptureStderr();
  for (int frame = 0; frame < 3; ++frame) report_unbuilt(engine, "battle");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "zefr: battle: not built yet\n");
}

}  // namespace
}  // namespace zefr
