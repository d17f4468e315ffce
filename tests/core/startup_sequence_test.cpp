// The start-up sequence on a headless kit: its log lines in order, the two failures that end
// the game with a message, the Shift reset, the developer logs at exit and damaged input.
#include <string>
#include <vector>

#include "startup_fixture.h"
#include "support/startup_log.h"

namespace zefr::startup_test {
namespace {

using test_support::kCompleteStartupLog;
using test_support::sjis_lines;
using test_support::startup_log_until;

// Runs a whole game with only the engine's ZR_LOG_INIT switch on. The log lines kept in memory
// must equal kCompleteStartupLog, and the same lines must reach 起動ログ.txt as Shift JIS. A save
// folder under the game folder must be created and used without the "shared save data" notice on
// stderr, and the system save must have been read.
TEST_F(StartupTest, CompleteGameLogsEveryStepAndRuns) {
  write_complete_game();
  engine_ini("[ZEFR]\nZR_LOG_INIT=1\n");
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_EQ(engine_->startup_log.lines, kCompleteStartupLog);
  EXPECT_EQ(read_text(game_dir() / "起動ログ.txt"), sjis_lines(kCompleteStartupLog));
  EXPECT_EQ(engine_->timing.quit, 0);
  EXPECT_EQ(engine_->slots.slot[0].name, "_start");  // as start-up asked for it
  EXPECT_EQ(engine_->paths.save_dir, (game_dir() / "save").string());
  EXPECT_TRUE(fs::is_directory(game_dir() / "save"));
  EXPECT_EQ(stderr_.find("shared save data"), std::string::npos);
  EXPECT_TRUE(engine_->save.system_save_read);
}

// One start-up failure per value: which input files are written, and the last line the start-up
// log must reach before start-up gives up.
struct FailureCase {
  const char* name;
  bool archive;       // zr_scr.zfr is there
  bool start_script;  // it holds _start
  const char* last_line;
};

class StartupFailure : public StartupTest, public ::testing::WithParamInterface<FailureCase> {};

// Both cases end with startup_failed and quit set to 1, but the exit steps must still run.
// ZR_LOG_ERR is switched on so that the existence of _LOG_ERR.TXT proves it, since that file
// appears only with the switch on (see DeveloperLogsAtExit). With an archive, the one script is
// named _START or OTHER, so only NoStartScript lacks the start script inside a present archive.
TEST_P(StartupFailure, ShowsTheMessageAndRunsTheExitSteps) {
  const FailureCase& c = GetParam();
  write_params(small_game());
  if (c.archive) write_scripts({{c.start_script ? "_START" : "OTHER", "; a script\n"}});
  engine_ini("[ZEFR]\nZR_LOG_INIT=1\nZR_LOG_ERR=1\n");
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::startup_failed);
  EXPECT_EQ(engine_->timing.quit, 1);
  EXPECT_EQ(engine_->startup_log.lines, startup_log_until(c.last_line));
  EXPECT_NE(stderr_.find("[Startup Test] 起動に必要なファイルがみつかりません。"),
            std::string::npos)
      << stderr_;
  EXPECT_TRUE(fs::exists(game_dir() / "_LOG_ERR.TXT"));  // the exit steps ran
}

// The lambda turns each case's name into the test's name suffix. For NoScriptArchive, start_script
// is never read, because no archive is written.
INSTANTIATE_TEST_SUITE_P(
    Missing, StartupFailure,
    ::testing::Values(FailureCase{"NoStartScript", true, false, "初期スクリプト"},
                      FailureCase{"NoScriptArchive", false, false, "FAT読み込み開始"}),
    [](const auto& info) { return std::string(info.param.name); });

// When logged is true, the test expects both the log file and all of kCompleteStartupLog in
// memory; when false, it expects no file and zero lines.
struct LogSwitchCase {
  const char* name;
  const char* engine_settings;
  const char* game_settings;
  bool logged;
};

class StartupLogSwitch : public StartupTest, public ::testing::WithParamInterface<LogSwitchCase> {};

TEST_P(StartupLogSwitch, EitherKeyTurnsTheLogOn) {
  const LogSwitchCase& c = GetParam();
  write_complete_game();
  engine_ini(c.engine_settings);
  game_ini("startup-test", c.game_settings);
  run();
  EXPECT_EQ(fs::exists(game_dir() / "起動ログ.txt"), c.logged);
  EXPECT_EQ(engine_->startup_log.lines.size(), c.logged ? kCompleteStartupLog.size() : 0u);
}

// GameKeyInOtherSection shows that INIT_LOG counts only in the game's own section, here "Startup
// Test", and not in any section. Neither sets both keys to 0 explicitly rather than leaving them
// out.
INSTANTIATE_TEST_SUITE_P(
    Keys, StartupLogSwitch,
    ::testing::Values(LogSwitchCase{"EngineKey", "[ZEFR]\nZR_LOG_INIT=1\n", "", true},
                      LogSwitchCase{"GameKey", "", "[Startup Test]\nINIT_LOG=1\n", true},
                      LogSwitchCase{"Neither", "[ZEFR]\nZR_LOG_INIT=0\n",
                                    "[Startup Test]\nINIT_LOG=0\n", false},
                      LogSwitchCase{"GameKeyInOtherSection", "", "[Other]\nINIT_LOG=1\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DevLogCase {
  const char* name;
  const char* settings;
  bool error_file;
  bool sequence_file;
};

class DeveloperLogsAtExit : public StartupTest, public ::testing::WithParamInterface<DevLogCase> {};

// Each switch controls its own file, so the two files are checked separately for every case.
TEST_P(DeveloperLogsAtExit, WrittenOnlyWhenSwitchedOn) {
  const DevLogCase& c = GetParam();
  write_complete_game();
  engine_ini(c.settings);
  run();
  EXPECT_EQ(fs::exists(game_dir() / "_LOG_ERR.TXT"), c.error_file);
  EXPECT_EQ(fs::exists(game_dir() / "_LOG_SEQ.TXT"), c.sequence_file);
  // The sequence log starts with the first script's load into the main slot.
  if (c.sequence_file) EXPECT_EQ(read_text(game_dir() / "_LOG_SEQ.TXT").rfind("_start\r\n", 0), 0u);
}

// Off passes empty settings, which shows that both logs default to off.
INSTANTIATE_TEST_SUITE_P(
    Switches, DeveloperLogsAtExit,
    ::testing::Values(DevLogCase{"Off", "", false, false},
                      DevLogCase{"Errors", "[ZEFR]\nZR_LOG_ERR=1\n", true, false},
                      DevLogCase{"Sequence", "[ZEFR]\nZR_LOG_SEQ=1\n", false, true},
                      DevLogCase{"Both", "[ZEFR]\nZR_LOG_ERR=1\nZR_LOG_SEQ=1\n", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's stored CFG_SCR=1 and a key event at time 0 in the event file make start-up reset the
// setting. Start-up then stops right after the 共通データ読み込み開始 line with startup_failed and prints the
// notice.
TEST_F(StartupTest, LeftShiftHeldResetsTheDisplayModeAndEnds) {
  write_complete_game();
  engine_ini("[ZEFR]\nZR_LOG_INIT=1\n");
  game_ini("startup-test", "[Startup Test]\nCFG_SCR=1\n");
  write(root_ / "events.txt", "0 keydown 0x2A\n");
  HeadlessOptions options;
  options.events_path = (root_ / "events.txt").string();
  const GameResult result = run(options);
  EXPECT_EQ(result.end, GameEnd::startup_failed);
  EXPECT_EQ(engine_->settings.cfg_scr, 0);
  EXPECT_EQ(engine_->startup_log.lines, startup_log_until("共通データ読み込み開始"));
  EXPECT_NE(stderr_.find("全画面モードを解除しました。"), std::string::npos);
  // Stored for the next start.
  const SettingsStore stored = SettingsStore::load(game_settings_path("startup-test"));
  EXPECT_EQ(stored.read_int("Startup Test", "CFG_SCR", -1), 0);
}

// The game still finishes. The log goes to stderr after a warning, each line prefixed "zefr:
// start-up: ", and saves move to root_/data/zefr/<game id>/save.
TEST_F(StartupTest, UnwritableLogAndSaveFolderFallBack) {
  write_complete_game();
  engine_ini("[ZEFR]\nZR_LOG_INIT=1\n");
  // A folder where the log file would go and a file where the save folder would: neither can
  // be written, whoever runs the test.
  fs::create_directories(game_dir() / "起動ログ.txt");
  write(game_dir() / "save", "not a folder");
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_TRUE(engine_->startup_log.to_stderr);
  EXPECT_NE(stderr_.find("warning: start-up log not written"), std::string::npos);
  EXPECT_NE(stderr_.find("zefr: start-up: 初期化完了"), std::string::npos);
  EXPECT_EQ(engine_->paths.save_dir, (root_ / "data/zefr/startup-test/save").string());
}

// An empty _CONFIG.ZFR ends as startup_failed with the missing-files message. This differs from a
// missing file, which ends as no_game_parameters (see MissingParameterFileStopsBeforeTheKit).
TEST_F(StartupTest, EmptyParameterFileEndsWithAMessage) {
  write_bytes(game_dir() / "_CONFIG.ZFR", {});
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::startup_failed);
  EXPECT_NE(stderr_.find("起動に必要なファイルがみつかりません。"), std::string::npos);
}

// A 10 MiB parameter file must still start and finish a game, with the screen width read from near
// its start.
TEST_F(StartupTest, HugeParameterFileReadsOnlyItsStart) {
  std::vector<uint8_t> huge(10 * 1024 * 1024, 0x01);
  huge[520] = 1;  // 800 x 600
  write_bytes(game_dir() / "_CONFIG.ZFR", huge);
  write_scripts({{"_START", "; the first script\n"}});
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::finished) << result.message;
  EXPECT_EQ(engine_->params.screen_width, 800);
}

// With no _CONFIG.ZFR at all, the run ends before any start-up log line is recorded.
TEST_F(StartupTest, MissingParameterFileStopsBeforeTheKit) {
  const GameResult result = run();
  EXPECT_EQ(result.end, GameEnd::no_game_parameters);
  EXPECT_TRUE(engine_->startup_log.lines.empty());
}

// The seed is day × 86400 + hours × 3600 + minutes × 60 + seconds, with the day of the month
// counted in full. For example, the 13th at 16:30:05 gives 1123200 + 57600 + 1800 + 5 = 1182605,
// and 1 January at midnight gives 86400. The year, the month and the last field do not change the
// result here.
TEST(StartupSeed, SecondsIntoTheMonth) {
  EXPECT_EQ(startup_seed({2026, 12, 13, 16, 30, 5, 0}), 13u * 86400 + 16 * 3600 + 30 * 60 + 5);
  EXPECT_EQ(startup_seed({2000, 1, 1, 0, 0, 0, 6}), 86400u);
}

}  // namespace
}  // namespace zefr::startup_test
