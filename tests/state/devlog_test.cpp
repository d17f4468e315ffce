/*
 * Tests DevLog: devlog_add appends to numbered channels, trims every channel but the error
 * channel, and keeps each channel's view on its newest line. When the sequence log is switched on,
 * it also copies channel 4 lines into that log. devlog_write writes _LOG_ERR.TXT and _LOG_SEQ.TXT
 * only for the logs switched on, with CRLF line endings, in a temporary directory that is cleared
 * before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "state/devlog.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

TEST(DevLog, ChannelsOtherThanErrorsStayBounded) {
  DevLog log;
  for (int i = 0; i < 1000; ++i) {
    devlog_add(log, 0, "line " + std::to_string(i));
    devlog_add(log, 1, "error " + std::to_string(i));
    // Channel 0 holds at most 101 lines after every add, while channel 1 keeps all 1000.
    EXPECT_LE(log.channels[0].lines.size(), 101u);
  }
  EXPECT_EQ(log.channels[1].lines.size(), 1000u);  // the error channel is never cut
  EXPECT_EQ(log.channels[0].lines.back(), "line 999");
  // The view follows the newest line and stays inside the channel.
  const LogChannel& ch = log.channels[0];
  EXPECT_EQ(ch.view_first + ch.view_lines, int(ch.lines.size()));
}

TEST(DevLog, FileLogsTakeOnlyTheirChannelsWhenSwitchedOn) {
  DevLog log;
  log.sequence_log_on = true;
  // Only channel 4 reaches the sequence log; the channel 1 line is not kept because error_log_on
  // is false, and channels 2 and 7 go to neither file log.
  devlog_add(log, 4, "_start→CHAP1");
  devlog_add(log, 1, "GRA: X がない");
  devlog_add(log, 2, "developer note");
  devlog_add(log, 7, "no such channel");
  EXPECT_EQ(log.sequence_log, std::vector<std::string>{"_start→CHAP1"});
  EXPECT_TRUE(log.error_log.empty());  // switched off: nothing kept
}

TEST(DevLog, WritesOnlyTheLogsSwitchedOn) {
  fs::path dir = fs::temp_directory_path() / "zefr-devlog-test";
  // Clearing the directory first keeps files left from an earlier run from affecting the exists
  // checks.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;

  DevLog off;
  devlog_add(off, 1, "ignored");
  // With both logs off, the write still succeeds but creates neither file.
  ASSERT_TRUE(devlog_write(off, dir.string(), error)) << error;
  EXPECT_FALSE(fs::exists(dir / "_LOG_ERR.TXT"));
  EXPECT_FALSE(fs::exists(dir / "_LOG_SEQ.TXT"));

  DevLog on;
  on.error_log_on = on.sequence_log_on = true;
  devlog_add(on, 4, "A");
  devlog_add(on, 4, "B");
  ASSERT_TRUE(devlog_write(on, dir.string(), error)) << error;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(read_file((dir / "_LOG_SEQ.TXT").string(), bytes, error));
  // Each line ends in a carriage return and line feed.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "A\r\nB\r\n");
  ASSERT_TRUE(read_file((dir / "_LOG_ERR.TXT").string(), bytes, error));
  EXPECT_TRUE(bytes.empty());  // switched on with nothing reported: an empty file
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zefr
