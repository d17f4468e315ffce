// The zefr program as a player or a script starts it: exit statuses and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup_fixture.h"
#include "platform/instance_lock.h"
#include "state/game_id.h"
#include "state/game_params.h"

namespace {

namespace fs = std::filesystem;

// Wraps text in single quotes for the shell, turning each quote into '\'' (close, escaped quote,
// reopen): it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Reads the whole file as raw bytes, keeping any line endings as written.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The status stays -1 unless the program exited normally.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// A small game parameter file: a 320x240 screen and a caption.
std::vector<char> tiny_game_parameters() {
  std::vector<char> bytes(4096, 0);
  const std::string caption = "zefr test";
  std::copy(caption.begin(), caption.end(), bytes.begin() + 64);
  // Low byte first; `value >> 8` keeps only the high byte because the values used are below 65536.
  const auto put16 = [&](size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
  };
  put16(512, 320);
  put16(514, 240);
  bytes[520] = char(0xFF);  // no size code: the width and height above hold
  return bytes;
}

class ZefrProgramTest : public ::testing::Test {
 protected:
  // Each test gets a game folder holding the parameter file and the start archive, an empty folder
  // with no game, and a lock folder, all under a per-test folder cleared first.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_program_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(game());
    fs::create_directories(empty_dir());
    fs::create_directories(locks());
    const std::vector<char> params = tiny_game_parameters();
    std::ofstream(game() / "_CONFIG.ZFR", std::ios::binary).write(params.data(), params.size());
    zefr::startup_test::write_start_archive(game());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path game() const { return root_ / "game"; }
  fs::path empty_dir() const { return root_ / "empty"; }
  fs::path locks() const { return root_ / "locks"; }

  // Runs zefr with `args`; window runs use SDL's window-less video driver and are stopped
  // after a minute should they ever get as far as the main loop. Its settings, saves and
  // caches stay in the test's folder, never the user's.
  Outcome run(const std::vector<std::string>& args) {
    // The variable assignments before the command apply only to that command line. `timeout 60`
    // ends a run that never finishes, so a hang fails the test instead of stalling it.
    std::string command = "XDG_RUNTIME_DIR=" + quoted(locks().string()) +
                          " XDG_CONFIG_HOME=" + quoted((root_ / "config").string()) +
                          " XDG_DATA_HOME=" + quoted((root_ / "data").string()) +
                          " XDG_CACHE_HOME=" + quoted((root_ / "cache").string()) +
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " +
                          quoted(std::string(ZEFR_BIN_DIR) + "/zefr");
    for (const std::string& arg : args) command += " " + quoted(arg);
    // Standard output and error go to files in the test folder and are read back after the run.
    command += " >" + quoted((root_ / "out").string()) + " 2>" + quoted((root_ / "err").string());
    const int rc = std::system(command.c_str());
    Outcome o;
    // On POSIX, `std::system` returns a wait status, so the exit code is taken from it only when
    // the shell exited normally.
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = slurp(root_ / "out");
    o.err = slurp(root_ / "err");
    return o;
  }

  fs::path root_;
};

// Counts newline characters, so a one-line message ending in a newline counts 1.
int line_count(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Covers refusals from parsing and from the path checks, including a missing input file, a dump
// file or text output that cannot be written, and --dump-state without --headless. Each must exit
// 2 with exactly one error line starting "zefr: ".
TEST_F(ZefrProgramTest, BadCommandLinesExitTwoWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--headless", "--frames"},
      {"--headless", "--frames", "many", game().string()},
      {"--headless", "--shot", "frame.png", game().string()},
      {"--headless", "--shot", "1:" + (root_ / "no_dir" / "a.png").string(), game().string()},
      {"--frames", "2", game().string()},
      {(root_ / "no_such_game").string()},
      {"--headless", "--input", (root_ / "no_events.txt").string(), game().string()},
      {"--dump-state", (root_ / "state.txt").string(), game().string()},
      {"--headless", "--dump-state", (root_ / "no_dir" / "state.txt").string(), game().string()},
      {"--headless", "--text-out", root_.string(), game().string()},
      {"--headless", "--text-out", "/dev/null", game().string()},
  };
  for (const auto& args : cases) {
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << args[0] << ": " << o.err;
    EXPECT_EQ(line_count(o.err), 1) << o.err;
    // `rfind` from position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(o.err.rfind("zefr: ", 0), 0u) << o.err;
  }
}

// Both go to standard output with status 0; --version must leave standard error empty.
TEST_F(ZefrProgramTest, VersionAndHelpGoToStandardOutput) {
  Outcome o = run({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("zefr ", 0), 0u) << o.out;
  EXPECT_EQ(o.err, "");
  o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("usage: zefr"), std::string::npos) << o.out;
}

TEST_F(ZefrProgramTest, PathsNameWhereTheGameKeepsItsFiles) {
  const struct {
    const char* variable;
    std::string value;
  } homes[] = {{"XDG_CONFIG_HOME", (root_ / "config").string()},
               {"XDG_DATA_HOME", (root_ / "data").string()}};
  // Points the test process at the same config and data folders that `run` passes to the child;
  // they are unset again after the runs.
  for (const auto& h : homes) ::setenv(h.variable, h.value.c_str(), 1);
  std::ifstream in(game() / "_CONFIG.ZFR", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The expected id comes from the parameter file's bytes through the same decoder and id function
  // the program links.
  const std::string id = zefr::game_id(zefr::decode_game_params(bytes));
  // The listing shows the game folder resolved to its canonical absolute path, so the expected
  // text uses the same form.
  const std::string g = fs::canonical(game()).string();
  Outcome o = run({"--paths", game().string()});
  Outcome with_save_dir = run({"--paths", "--save-dir", "/srv/saves", game().string()});
  const Outcome no_game = run({"--paths", empty_dir().string()});
  for (const auto& h : homes) ::unsetenv(h.variable);

  EXPECT_EQ(o.status, 0) << o.err;
  // The whole listing is compared: settings files under the config home, saves in the game folder
  // or, when it is read-only, under the data home, and the lock under the runtime folder.
  EXPECT_EQ(o.out,
            "game: " + g + "\ngame id: " + id + "\nengine settings: " + homes[0].value +
                "/zefr/engine.ini\ngame settings: " + homes[0].value + "/zefr/" + id +
                ".ini\nsaves: " + g +
                "/save\nsaves when the game folder is read-only: " + homes[1].value + "/zefr/" +
                id + "/save\nmovie copies during a run: " + fs::temp_directory_path().string() +
                "/zefr-movies-*\nlock when the game folder cannot be locked: " + locks().string() +
                "/" + zefr::lock_file_name(g) + "\nstart-up log (ZR_LOG_INIT or INIT_LOG): " + g +
                "/起動ログ.txt\ndeveloper logs (ZR_LOG_ERR, ZR_LOG_SEQ): " + g + "/_LOG_ERR.TXT " +
                g + "/_LOG_SEQ.TXT\n");
  // --save-dir replaces the saves line with the given folder as written.
  EXPECT_NE(with_save_dir.out.find("\nsaves: /srv/saves\nmovie copies"), std::string::npos)
      << with_save_dir.out;
  // A folder without parameters fails with status 1 and names the missing _CONFIG.ZFR.
  EXPECT_EQ(no_game.status, 1);
  EXPECT_NE(no_game.err.find("_CONFIG.ZFR"), std::string::npos) << no_game.err;
}

TEST_F(ZefrProgramTest, HeadlessRunWithoutGameParametersFails) {
  const Outcome o = run({"--headless", "--frames", "2", empty_dir().string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("zefr: no game to run"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("_CONFIG.ZFR"), std::string::npos) << o.err;
}

// A three-frame headless run writes the shot asked for at frame 2 and ends with status 0.
TEST_F(ZefrProgramTest, HeadlessRunEndsWhenTheWindowClosesAndWritesItsShots) {
  const fs::path shot = root_ / "frame2.png";
  const Outcome o =
      run({"--headless", "--frames", "3", "--shot", "2:" + shot.string(), game().string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ZefrProgramTest, HeadlessRunWritesItsStateDumpAtExit) {
  const fs::path dump = root_ / "state.txt";
  const Outcome o =
      run({"--headless", "--frames", "3", "--dump-state", dump.string(), game().string()});
  EXPECT_EQ(o.status, 0) << o.err;
  std::ifstream in(dump);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A leading newline lets "\nscene=" match even when it is the dump's first line.
  text.insert(0, "\n");
  EXPECT_NE(text.find("\nscene="), std::string::npos) << text;
  EXPECT_NE(text.find("\nwait_kind="), std::string::npos) << text;
  EXPECT_NE(text.find("\nposition=_start:"), std::string::npos) << text;
}

// The lock is per game folder: a second copy of the same game exits 1 with one line, another game
// with copied files still runs, and once the lock is released the first game runs again.
TEST_F(ZefrProgramTest, ASecondCopyOfTheSameGameExitsWhileTheFirstRuns) {
  // This test process holds the game's lock as the first copy would.
  zefr::InstanceLock first;
  std::string error;
  ASSERT_EQ(first.acquire(game().string(), locks().string(), error),
            zefr::InstanceLock::Result::acquired)
      << error;

  Outcome o = run({"--headless", "--frames", "2", game().string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("already running"), std::string::npos) << o.err;
  EXPECT_EQ(line_count(o.err), 1) << o.err;

  // Another game is not held back by it.
  fs::create_directories(root_ / "other");
  // Copies the parameter file and zr_scr.zfr so the other folder holds a runnable copy of the
  // game.
  fs::copy_file(game() / "_CONFIG.ZFR", root_ / "other" / "_CONFIG.ZFR");
  fs::copy_file(game() / "zr_scr.zfr", root_ / "other" / "zr_scr.zfr");
  o = run({"--headless", "--frames", "2", (root_ / "other").string()});
  EXPECT_EQ(o.status, 0) << o.err;

  first.release();
  o = run({"--headless", "--frames", "2", game().string()});
  EXPECT_EQ(o.status, 0) << o.err;
}

// Without --headless, a game that is already running and a folder with no game both exit 0, each
// with a single explanatory line on standard error.
TEST_F(ZefrProgramTest, WindowRunsEndQuietlyWithOneLineWhenThereIsNothingToRun) {
  zefr::InstanceLock first;
  std::string error;
  ASSERT_EQ(first.acquire(game().string(), locks().string(), error),
            zefr::InstanceLock::Result::acquired)
      << error;
  struct Case {
    fs::path dir;
    std::string message;
  };
  // The lock is held for the whole loop, so the first case hits it; the empty folder fails for
  // lack of a game.
  for (const Case& c : {Case{game(), "already running"}, Case{empty_dir(), "no game to run"}}) {
    const Outcome o = run({c.dir.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(line_count(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

}  // namespace
