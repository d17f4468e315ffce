// The start-up log: off by default, rewritten whole after each step, Shift-JIS lines with
// CR LF; an unwritable folder sends it to stderr after one warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "state/startup_log.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the GoogleTest temporary directory, named after the test. It
// is emptied before and removed after, so no log file carries over between tests.
class StartupLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("zefr_startup_log_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the log file's raw bytes as a string; if the read fails, the failure is recorded and
  // the text is empty.
  std::string file_text() {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(read_file((dir_ / std::string(kStartupLogFileName)).string(), bytes, error))
        << error;
    return {bytes.begin(), bytes.end()};
  }

  fs::path dir_;
};

// A log never started keeps no lines and creates no file.
TEST_F(StartupLogTest, OffWritesNothing) {
  StartupLog log;
  log_startup_step(log, "初期化開始");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(dir_ / std::string(kStartupLogFileName)));
}

TEST_F(StartupLogTest, FileShowsEveryStepSoFarInShiftJis) {
  StartupLog log;
  start_startup_log(log, dir_.string());
  log_startup_step(log, "初期化開始");
  // The step is stored as Shift-JIS bytes ending in CR LF.
  EXPECT_EQ(file_text(), "\x8f\x89\x8a\xfa\x89\xbb\x8a\x4a\x8e\x6e\r\n");
  log_startup_step(log, " _SPRSET");
  // The file is rewritten with every line so far rather than appended to; the ASCII line comes
  // through unchanged.
  EXPECT_EQ(file_text(), "\x8f\x89\x8a\xfa\x89\xbb\x8a\x4a\x8e\x6e\r\n _SPRSET\r\n");
  // The in-memory lines keep the text as given, not converted.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"初期化開始", " _SPRSET"}));
  EXPECT_FALSE(log.to_stderr);
}

TEST_F(StartupLogTest, UnwritableFolderSendsTheLogToStderrWithOneWarning) {
  StartupLog log;
  // The folder does not exist, so writing the file after a step fails.
  start_startup_log(log, (dir_ / "missing" / "folder").string());
  ::testing::internal::CaptureStderr();
  log_startup_step(log, "初期化開始");
  log_startup_step(log, "DXLIB初期化成功");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.to_stderr);
  EXPECT_EQ(log.lines.size(), 2u);
  size_t warnings = 0;
  // Counts every occurrence of "warning" in the captured output: two failing steps must give
  // exactly one.
  for (size_t at = err.find("warning"); at != std::string::npos; at = err.find("warning", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u);
  // On stderr each step is one line with a fixed prefix and an LF end.
  EXPECT_NE(err.find("zefr: start-up: 初期化開始\n"), std::string::npos);
  EXPECT_NE(err.find("zefr: start-up: DXLIB初期化成功\n"), std::string::npos);
}

}  // namespace
}  // namespace zefr
