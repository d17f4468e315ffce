// Start-up of a game built by the toolkit and booted by `zefr --headless`: the start-up log's
// steps for a complete game and for one without its first script, the developer logs written
// at exit, and damaged or unusable input (parameter files, settings files, a read-only game
// folder), which must end in defaults or a message, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/text_codec.h"
#include "support/startup_log.h"

namespace zefr::e2e {
namespace {

using test_support::kCompleteStartupLog;
using test_support::sjis_lines;
using test_support::startup_log_until;

constexpr const char* kAllLogsOn = "[ZEFR]\nZR_LOG_INIT=1\nZR_LOG_ERR=1\nZR_LOG_SEQ=1\n";
constexpr const char* kMissingFile = "起動に必要なファイルがみつかりません。";

void write_text(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

class StartupGame : public ::testing::Test {
 protected:
  // A game whose first script calls a second one, which returns, and then looks for a label
  // that is not there: one call chain for the sequence log and one error for the error log.
  void build(bool with_start = true) {
    GameSources sources;
    if (with_start) sources.scripts["_start"] = "!V1=1\n@CALL SUB\n@GO NOWHERE\n!V3=V2+1\n";
    sources.scripts["sub"] = "!V2=5\n@RETURN\n";
    ASSERT_EQ(game_.build(sources), "");
  }
  void engine_settings(const std::string& text) {
    write_text(game_.settings_dir() / "engine.ini", text);
  }
  void game_settings(const std::string& text) {
    write_text(game_.settings_dir() / "zefr-e2e.ini", text);
  }
  fs::path in_game(const std::string& name) const { return game_.game_dir() / name; }

  static RunOptions options(int frames = 20, bool unprivileged = false) {
    RunOptions options;
    options.frames = frames;
    options.dump_state = true;
    options.unprivileged = unprivileged;
    return options;
  }
  RunResult run(int frames = 20, bool unprivileged = false) {
    return game_.run(options(frames, unprivileged));
  }

  TestGame game_{"startup"};
};

TEST_F(StartupGame, CompleteGameLogsEveryStepAndWritesBothDeveloperLogs) {
  build();
  engine_settings(kAllLogsOn);
  const auto state = game_.play_for_state(options());
  EXPECT_EQ(read_file(in_game("起動ログ.txt")), sjis_lines(kCompleteStartupLog));
  // Every load into the main slot, with the chain of callers; the return loads the caller.
  EXPECT_EQ(read_file(in_game("_LOG_SEQ.TXT")), sjis_lines({"_start", "_start→SUB", "_start"}));
  // The error log keeps the run's script errors in the developer log's layout (0-based
  // lines): the missing label, then the end of the scenario at the top call level.
  EXPECT_EQ(
      read_file(in_game("_LOG_ERR.TXT")),
      sjis_lines({"_start.S(2): ラベル:NOWHERE", "_start.S(4): ネストエラーでリターンできない"}));
  EXPECT_EQ(state.at("V3"), "6");  // the run went on after the missing label
}

TEST_F(StartupGame, WithoutTheFirstScriptTheLogEndsAtItsStepAndTheExitStepsRun) {
  build(/*with_start=*/false);
  engine_settings(kAllLogsOn);
  const RunResult result = run();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(read_file(in_game("起動ログ.txt")), sjis_lines(startup_log_until("初期スクリプト")));
  EXPECT_TRUE(contains(result.err, kMissingFile)) << result.err;
  EXPECT_TRUE(contains(result.err,
                       "zefr: a file the game needs to start is missing: the script "
                       "_start"))
      << result.err;
  // The exit steps ran: both developer logs, the error log naming the missing script, the
  // sequence log without a load.
  const std::string errors = text::sjis_to_utf8_lossy(read_file(in_game("_LOG_ERR.TXT")));
  EXPECT_TRUE(contains(errors, "スクリプト_startがない")) << errors;
  EXPECT_EQ(read_file(in_game("_LOG_SEQ.TXT")), "");
}

struct SwitchCase {
  const char* name;
  const char* engine_ini;
  const char* game_ini;
  bool startup_log, error_log, sequence_log;
};

const SwitchCase kSwitchCases[] = {
    {"all off", "", "", false, false, false},
    {"all zero", "[ZEFR]\nZR_LOG_INIT=0\nZR_LOG_ERR=0\nZR_LOG_SEQ=0\n", "[zefr-e2e]\nINIT_LOG=0\n",
     false, false, false},
    {"start-up log from the game place", "", "[zefr-e2e]\nINIT_LOG=1\n", true, false, false},
    {"errors only", "[ZEFR]\nZR_LOG_ERR=1\n", "", false, true, false},
    {"sequence only", "[ZEFR]\nZR_LOG_SEQ=1\n", "", false, false, true},
    // Keys belong to their place and section: elsewhere they switch nothing on.
    {"engine keys in the game place", "", "[zefr-e2e]\nZR_LOG_ERR=1\nZR_LOG_SEQ=1\n", false, false,
     false},
    {"other sections", "[OTHER]\nZR_LOG_INIT=1\n", "[OTHER]\nINIT_LOG=1\n", false, false, false},
};

// One game, booted once per row of settings.
TEST_F(StartupGame, EachLogIsWrittenOnlyWhenSwitchedOn) {
  build();
  for (const SwitchCase& c : kSwitchCases) {
    for (const char* file : {"起動ログ.txt", "_LOG_ERR.TXT", "_LOG_SEQ.TXT"})
      fs::remove(in_game(file));
    engine_settings(c.engine_ini);
    game_settings(c.game_ini);
    const RunResult result = run(5);
    ASSERT_EQ(result.status, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(fs::exists(in_game("起動ログ.txt")), c.startup_log) << c.name;
    EXPECT_EQ(fs::exists(in_game("_LOG_ERR.TXT")), c.error_log) << c.name;
    EXPECT_EQ(fs::exists(in_game("_LOG_SEQ.TXT")), c.sequence_log) << c.name;
  }
}

// Settings files are the player's: lines that make no sense are named on stderr and skipped,
// and the lines around them still count.
TEST_F(StartupGame, GarbageLinesInSettingsFilesAreSkippedAndTheRestStillCounts) {
  build();
  std::string noise = "no equals sign here\n[unclosed section\n=value without key\n";
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) noise += char(random() % 256);
  noise += "\n";
  engine_settings(noise + "[ZEFR]\nZR_LOG_INIT=1\nZR_LOG_SEQ=not a number\n" + noise);
  game_settings("[zefr-e2e]\n" + noise + "CFG_SCR=banana\n");
  const RunResult result = run();
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(
      contains(result.err, "zefr: warning: " + (game_.settings_dir() / "engine.ini").string()))
      << result.err;
  EXPECT_TRUE(
      contains(result.err, "zefr: warning: " + (game_.settings_dir() / "zefr-e2e.ini").string()))
      << result.err;
  EXPECT_EQ(read_file(in_game("起動ログ.txt")), sjis_lines(kCompleteStartupLog));
  EXPECT_FALSE(fs::exists(in_game("_LOG_SEQ.TXT")));  // not a number: the default, off
  EXPECT_EQ(read_state_dump(game_.dump_path()).at("V3"), "6");
}

// A parameter file of 0 bytes reads as all zeros: every parameter at its default.
TEST_F(StartupGame, AnEmptyParameterFileRunsTheGameWithDefaults) {
  build();
  write_text(in_game("_CONFIG.ZFR"), "");
  EXPECT_EQ(game_.play_for_state(options()).at("V3"), "6");
}

TEST_F(StartupGame, AHugeParameterFileIsReadOnlyAsFarAsItsFields) {
  build();
  std::string bytes = read_file(in_game("_CONFIG.ZFR"));
  ASSERT_FALSE(bytes.empty());
  bytes.resize(10 * 1024 * 1024, '\x7f');
  write_text(in_game("_CONFIG.ZFR"), bytes);
  engine_settings("[ZEFR]\nZR_LOG_INIT=1\n");
  const RunResult result = run();
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(in_game("起動ログ.txt")), sjis_lines(kCompleteStartupLog));
  EXPECT_EQ(read_state_dump(game_.dump_path()).at("V3"), "6");
}

// Read-only permissions do not bind root, so as root the game runs as an unprivileged user.
TEST_F(StartupGame, AReadOnlyGameFolderKeepsTheGameRunningAndSaysWhatWasNotWritten) {
  build();
  engine_settings(kAllLogsOn);
  fs::permissions(game_.game_dir(), fs::perms::owner_write | fs::perms::group_write,
                  fs::perm_options::remove);
  const RunResult result = run(20, true);
  fs::permissions(game_.game_dir(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(result.err, "warning: start-up log not written")) << result.err;
  EXPECT_TRUE(contains(result.err, "zefr: start-up: 初期化完了")) << result.err;
  EXPECT_TRUE(contains(result.err, "zefr: developer logs not written")) << result.err;
  EXPECT_FALSE(fs::exists(in_game("起動ログ.txt")));
  EXPECT_EQ(read_state_dump(game_.dump_path()).at("V3"), "6");
}

}  // namespace
}  // namespace zefr::e2e
