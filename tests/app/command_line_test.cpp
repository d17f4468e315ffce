// The zefr command line: accepted forms, every refusal, and the exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launch.h"

namespace zefr::app {
namespace {

namespace fs = std::filesystem;

// Copies the braced list into a vector for `parse_command_line`; the views point at string
// literals, which outlive the call.
ParsedCommandLine parse(std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  return parse_command_line(list);
}

// Pins every default of a bare invocation, including the headless-only ones (frames -1, refresh
// 60, work area 1920x1040), which keep their values even though a window run refuses them when
// given.
TEST(CommandLine, DefaultsRunTheCurrentDirectoryInAWindow) {
  const ParsedCommandLine p = parse({});
  ASSERT_TRUE(p.ok) << p.error;
  const CommandLine& c = p.command_line;
  EXPECT_EQ(c.action, CommandLine::Action::run);
  EXPECT_EQ(c.game_dir, ".");
  EXPECT_FALSE(c.headless);
  EXPECT_FALSE(c.fullscreen);
  EXPECT_EQ(c.scale, 0.0);
  EXPECT_EQ(c.frames, -1);
  EXPECT_EQ(c.refresh_rate, 60);
  EXPECT_EQ(c.work_width, 1920);
  EXPECT_EQ(c.work_height, 1040);
}

// Mixes the "--opt value" and "--opt=value" forms. A shot value splits at its first colon only, so
// "30:dir/b:c.png" keeps the second colon in its path, and shots stay in the order given. A
// 20-character script key is accepted, while "short" is refused below.
TEST(CommandLine, ReadsEveryOption) {
  const ParsedCommandLine p =
      parse({"--headless",  "--frames",     "120",          "--input",
             "events.txt",  "--shot",       "1:a.png",      "--shot=30:dir/b:c.png",
             "--audio-out", "out.wav",      "--refresh=25", "--work-area",
             "1280x700",    "--fullscreen", "--scale",      "1.5",
             "--save-dir",  "saves",        "--script-key", "0123456789abcdefghij",
             "games/demo"});
  ASSERT_TRUE(p.ok) << p.error;
  const CommandLine& c = p.command_line;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(c.input_path, "events.txt");
  const std::vector<std::pair<int, std::string>> shots = {{1, "a.png"}, {30, "dir/b:c.png"}};
  EXPECT_EQ(c.shots, shots);
  EXPECT_EQ(c.audio_out, "out.wav");
  EXPECT_EQ(c.refresh_rate, 25);
  EXPECT_EQ(c.work_width, 1280);
  EXPECT_EQ(c.work_height, 700);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_DOUBLE_EQ(c.scale, 1.5);
  EXPECT_EQ(c.save_dir, "saves");
  EXPECT_EQ(c.script_key, "0123456789abcdefghij");
  EXPECT_EQ(c.game_dir, "games/demo");
}

// The last check passes only because help outranks the headless check: "--frames 3" alone is
// refused with "--frames needs --headless".
TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).command_line.action, CommandLine::Action::help);
  EXPECT_EQ(parse({"-h"}).command_line.action, CommandLine::Action::help);
  EXPECT_EQ(parse({"--version"}).command_line.action, CommandLine::Action::version);
  // Asking for help is never refused for what else is on the line.
  EXPECT_TRUE(parse({"--frames", "3", "--help"}).ok);
}

// After "--", an argument starting with dashes is taken as the game directory, not parsed as an
// option.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  const ParsedCommandLine p = parse({"--", "--odd-name"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.command_line.game_dir, "--odd-name");
}

// Each refusal must contain its fragment and no newline, so the user gets one line. The ranges
// shown: frames must be a whole positive number that fits; refresh must be at least 1 and below
// 1001; scale must be finite, positive and below 17; shot needs a frame of at least 1, a non-empty
// path, and a frame no later than --frames.
TEST(CommandLine, RefusesBadInputWithOneClearLine) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;  // a part of the error
  };
  const Case cases[] = {
      {{"--jump"}, "unknown option '--jump'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--input="}, "--input needs a value"},
      {{"--save-dir"}, "--save-dir needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames: 'ten'"},
      {{"--headless", "--frames", "0"}, "--frames: '0'"},
      {{"--headless", "--frames", "-3"}, "--frames: '-3'"},
      {{"--headless", "--frames", "12abc"}, "--frames: '12abc'"},
      {{"--headless", "--frames", "99999999999999999999"}, "--frames: '99999999999999999999'"},
      {{"--headless", "--refresh", "0"}, "--refresh: '0'"},
      {{"--headless", "--refresh", "1001"}, "--refresh: '1001'"},
      {{"--headless", "--work-area", "1920"}, "--work-area: '1920'"},
      {{"--headless", "--work-area", "0x700"}, "--work-area: '0x700'"},
      {{"--headless", "--work-area", "800x"}, "--work-area: '800x'"},
      {{"--scale", "0"}, "--scale: '0'"},
      {{"--scale", "-1"}, "--scale: '-1'"},
      {{"--scale", "nan"}, "--scale: 'nan'"},
      {{"--scale", "inf"}, "--scale: 'inf'"},
      {{"--scale", "17"}, "--scale: '17'"},
      {{"--headless", "--shot", "shot.png"}, "--shot: 'shot.png'"},
      {{"--headless", "--shot", "0:shot.png"}, "--shot: '0:shot.png'"},
      {{"--headless", "--shot", "x:shot.png"}, "--shot: 'x:shot.png'"},
      {{"--headless", "--shot", "5:"}, "--shot: '5:'"},
      {{"--headless", "--frames", "5", "--shot", "9:a.png"},
       "--shot 9: after the last frame (--frames 5)"},
      {{"--fullscreen=1"}, "--fullscreen takes no value"},
      {{"--script-key", "short"}, "--script-key: "},
      {{"one", "two"}, "more than one game directory: 'two'"},
      // Options for runs without a window are refused in a window.
      {{"--frames", "3"}, "--frames needs --headless"},
      {{"--input", "e.txt"}, "--input needs --headless"},
      {{"--shot", "1:a.png"}, "--shot needs --headless"},
      {{"--audio-out", "a.wav"}, "--audio-out needs --headless"},
      {{"--refresh", "30"}, "--refresh needs --headless"},
      {{"--work-area", "800x600"}, "--work-area needs --headless"},
  };
  // The expected fragment is printed when a case is wrongly accepted, and the actual error when
  // the fragment or a newline check fails.
  for (const Case& c : cases) {
    const ParsedCommandLine p = parse_command_line(c.args);
    EXPECT_FALSE(p.ok) << c.message;
    EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
  }
}

class PathCheckTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, named after the test under gtest's temporary folder. It is
  // cleared first so files left by an earlier run cannot affect this one.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_paths_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
  }
  // Gives the owner full rights on the root again before removal, so `remove_all` is not stopped
  // by a permission change a test made.
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all);
    fs::remove_all(root_);
  }
  // Headless, because the output options checked here are refused in a window run; the game folder
  // exists, so only the outputs can fail.
  CommandLine headless_in_game() {
    CommandLine c;
    c.headless = true;
    c.game_dir = (root_ / "game").string();
    return c;
  }
  fs::path root_;
};

// An empty string means every path passed. The check probes that the outputs can be written
// without creating them.
TEST_F(PathCheckTest, AcceptsAGameDirectoryAndWritableOutputs) {
  CommandLine c = headless_in_game();
  c.shots = {{1, (root_ / "one.png").string()}};
  c.audio_out = (root_ / "out.wav").string();
  EXPECT_EQ(check_paths(c), "");
  // The check leaves nothing behind.
  EXPECT_FALSE(fs::exists(root_ / "one.png"));
  EXPECT_FALSE(fs::exists(root_ / "out.wav"));
}

// An existing output file is not truncated or replaced by the check.
TEST_F(PathCheckTest, AnExistingOutputFileIsKeptAsItIs) {
  { std::ofstream(root_ / "old.png") << "old"; }
  CommandLine c = headless_in_game();
  c.shots = {{1, (root_ / "old.png").string()}};
  EXPECT_EQ(check_paths(c), "");
  std::ifstream in(root_ / "old.png");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "old");
}

// A regular file in place of the game directory gets the same refusal as a missing one.
TEST_F(PathCheckTest, RefusesAMissingGameDirectory) {
  CommandLine c = headless_in_game();
  c.game_dir = (root_ / "nowhere").string();
  EXPECT_NE(check_paths(c).find("nowhere: no such game directory"), std::string::npos);
  { std::ofstream(root_ / "file") << "x"; }
  c.game_dir = (root_ / "file").string();
  EXPECT_NE(check_paths(c).find("no such game directory"), std::string::npos);
}

// The shot and audio-out checks refuse both a missing parent folder and a path that is itself a
// directory.
TEST_F(PathCheckTest, RefusesShotsThatCannotBeWritten) {
  CommandLine c = headless_in_game();
  c.shots = {{1, (root_ / "missing_dir" / "a.png").string()}};
  EXPECT_NE(check_paths(c).find("--shot: cannot write"), std::string::npos);
  c.shots = {{1, (root_ / "game").string()}};  // a directory
  EXPECT_NE(check_paths(c).find("--shot: cannot write"), std::string::npos);
  c.shots.clear();
  c.audio_out = (root_ / "missing_dir" / "a.wav").string();
  EXPECT_NE(check_paths(c).find("--audio-out: cannot write"), std::string::npos);
}

// Permissions do not bind root: the check runs in a child that, as root, becomes the
// unprivileged user "nobody" first, so it means the same for every user.
TEST_F(PathCheckTest, RefusesShotsInAReadOnlyDirectory) {
  // Read and search rights for everyone but write rights for no one, so no file can be created
  // inside.
  fs::create_directories(root_ / "locked");
  fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  CommandLine c = headless_in_game();
  c.shots = {{1, (root_ / "locked" / "a.png").string()}};
  // Forking keeps the identity change out of the test process; the child reports through its exit
  // status only.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is dropped before the user, because once the user is no longer root, setgid would
    // be refused. Status 2 means the identity could not be dropped, 0 means the expected refusal
    // came, and 1 means the folder was taken as writable.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(check_paths(c).find("--shot: cannot write") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Write rights are restored before the assertions, so the folder is writable again even when an
  // assertion ends the test early.
  fs::permissions(root_ / "locked", fs::perms::owner_all);
  // `WIFEXITED` is false if the child was ended by a signal, and its status then means nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the read-only folder was taken as writable";
}

// A headless run exits 1 for every end but finished. A window run exits 1 only for a bad screen
// mode or a failed start-up, and 0 for the rest.
TEST(ExitStatus, WindowRunsEndQuietlyWhereHeadlessRunsFail) {
  struct Case {
    GameEnd end;
    int window, headless;
  };
  const Case cases[] = {
      {GameEnd::finished, 0, 0},        {GameEnd::already_running, 0, 1},
      {GameEnd::lock_failed, 0, 1},     {GameEnd::no_game_parameters, 0, 1},
      {GameEnd::bad_screen_mode, 1, 1}, {GameEnd::startup_failed, 1, 1},
      {GameEnd::script_failed, 0, 1},
  };
  for (const Case& c : cases) {
    // The enum is printed as its number so a failing case can be told apart.
    EXPECT_EQ(exit_status_for(c.end, false), c.window) << static_cast<int>(c.end);
    EXPECT_EQ(exit_status_for(c.end, true), c.headless) << static_cast<int>(c.end);
  }
}

}  // namespace
}  // namespace zefr::app
