/*
 * Exercises the file helpers against one scratch folder per test: whole-file atomic writes and
 * reads, piecewise writes through AtomicFile that replace the target only on commit, reads of a
 * part or a head of a file, and the error text given on failure. SetUp creates the folder, every
 * test builds its paths with path(), and TearDown deletes the folder with whatever is left in it.
 * Because each test starts from an empty folder, counting its entries shows whether a write left a
 * temporary file behind.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace zefr {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that share TempDir from working in the same folder.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("zefr_files_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // remove_all also deletes any temporary file that a failed write left behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
  // The zeros, one of them trailing, and 255 check that every byte comes back exactly and in full.
  std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
  std::string error;
  ASSERT_TRUE(write_file_atomic(path("a.bin"), bytes, error)) << error;
  std::vector<uint8_t> back;
  ASSERT_TRUE(read_file(path("a.bin"), back, error)) << error;
  EXPECT_EQ(back, bytes);
  EXPECT_TRUE(file_exists(path("a.bin")));
}

TEST_F(FilesTest, ReplacingLeavesNoTemporaryFile) {
  std::string error;
  // The first write is 10000 bytes and the second is one byte, so a replacement made in place
  // without shortening the file would read back longer than one byte.
  std::vector<uint8_t> first(10000, 7), second = {42};
  ASSERT_TRUE(write_file_atomic(path("s.sav"), first, error));
  ASSERT_TRUE(write_file_atomic(path("s.sav"), second, error));
  std::vector<uint8_t> back;
  ASSERT_TRUE(read_file(path("s.sav"), back, error));
  EXPECT_EQ(back, second);
  int entries = 0;
  // The address of an entry is never null, so each entry adds one; a total of 1 means only s.sav
  // is left.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) entries += bool(&entry);
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
  std::string error;
  const std::vector<uint8_t> old = {9, 9};
  ASSERT_TRUE(write_file_atomic(path("a.zfr"), old, error));
  const auto count_files = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) n += bool(&entry);
    return n;
  };
  std::vector<uint8_t> back;
  {
    // Nothing is visible at the target path until commit; the old content stays readable until
    // then.
    AtomicFile file;
    ASSERT_TRUE(file.open(path("a.zfr"), error)) << error;
    // The tail first, then the head over a gap, as an archive's directory follows its data.
    ASSERT_TRUE(file.write_at(4, std::vector<uint8_t>{5, 6}, error)) << error;
    // The second write lands before the first and leaves offsets 2 and 3 unwritten.
    ASSERT_TRUE(file.write_at(0, std::vector<uint8_t>{1, 2}, error)) << error;
    ASSERT_TRUE(read_file(path("a.zfr"), back, error));
    EXPECT_EQ(back, old) << "replaced before the commit";
    ASSERT_TRUE(file.commit(error)) << error;
  }
  ASSERT_TRUE(read_file(path("a.zfr"), back, error));
  // The unwritten gap reads as zeros, and the size ends at the furthest write: offset 4 plus 2
  // bytes gives 6.
  EXPECT_EQ(back, (std::vector<uint8_t>{1, 2, 0, 0, 5, 6}));
  EXPECT_EQ(count_files(), 1);
  {
    AtomicFile dropped;
    ASSERT_TRUE(dropped.open(path("a.zfr"), error));
    ASSERT_TRUE(dropped.write_at(0, std::vector<uint8_t>{7}, error));
  }
  // The AtomicFile above went out of scope without a commit.
  ASSERT_TRUE(read_file(path("a.zfr"), back, error));
  EXPECT_EQ(back.size(), 6u) << "an uncommitted file changed the old one";
  EXPECT_EQ(count_files(), 1) << "an uncommitted file left its temporary behind";
  AtomicFile nowhere;
  // Opening fails when the parent folder does not exist, and the error names the path.
  EXPECT_FALSE(nowhere.open(path("missing/a.zfr"), error));
  EXPECT_NE(error.find("missing/a.zfr"), std::string::npos) << error;
  // A commit after a failed open also fails.
  EXPECT_FALSE(nowhere.commit(error));
}

TEST_F(FilesTest, PartsAreReadAtTheirOffsetAndAShortFileFails) {
  std::string error;
  ASSERT_TRUE(write_file_atomic(path("p"), std::vector<uint8_t>{1, 2, 3, 4, 5}, error));
  std::vector<uint8_t> part(2);
  uint64_t size = 0;
  // Reads part.size() bytes starting at offset 3, and sets size to the whole file's length.
  ASSERT_TRUE(read_file_part(path("p"), 3, part, size, error)) << error;
  EXPECT_EQ(part, (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(size, 5u);
  // Offset 4 plus 2 bytes needs 6 bytes, but the file has only 5.
  EXPECT_FALSE(read_file_part(path("p"), 4, part, size, error));
  EXPECT_NE(error.find("shorter than expected"), std::string::npos) << error;
  EXPECT_FALSE(read_file_part(path("missing"), 0, part, size, error));
}

// A head read takes only what it asks for, however long the file; a drop check opens nothing
// but regular files.
TEST_F(FilesTest, HeadsAreReadUpToTheirLimit) {
  std::string error;
  ASSERT_TRUE(write_file_atomic(path("h.bin"), std::vector<uint8_t>{1, 2, 3, 4, 5, 6}, error));
  std::vector<uint8_t> head;
  ASSERT_TRUE(read_file_head(path("h.bin"), 4, head, error)) << error;
  EXPECT_EQ(head, (std::vector<uint8_t>{1, 2, 3, 4}));
  // A limit past the end gives the whole file, without padding.
  ASSERT_TRUE(read_file_head(path("h.bin"), 100, head, error)) << error;
  EXPECT_EQ(head.size(), 6u);
  EXPECT_FALSE(read_file_head(path("missing"), 4, head, error));
  // A folder is refused both as a head read and by file_readable.
  EXPECT_FALSE(read_file_head(dir_.string(), 4, head, error));
  EXPECT_TRUE(file_readable(path("h.bin")));
  EXPECT_FALSE(file_readable(dir_.string()));
  EXPECT_FALSE(file_readable(path("missing")));
}

TEST_F(FilesTest, EmptyFileReadsAsEmpty) {
  std::string error;
  // The braces pass an empty vector, so an empty file is written.
  ASSERT_TRUE(write_file_atomic(path("e"), {}, error));
  // The one preset byte shows that read_file clears its output rather than appending to it.
  std::vector<uint8_t> back{1};
  ASSERT_TRUE(read_file(path("e"), back, error));
  EXPECT_TRUE(back.empty());
}

TEST_F(FilesTest, FailuresNameThePathAndTheReason) {
  std::string error;
  std::vector<uint8_t> back{1};
  EXPECT_FALSE(read_file(path("missing"), back, error));
  // A failed read also empties the output.
  EXPECT_TRUE(back.empty());
  // The error joins the path and the system's reason with ": ".
  EXPECT_NE(error.find("missing: No such file"), std::string::npos) << error;

  EXPECT_FALSE(read_file(dir_.string(), back, error));  // a folder
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // file_exists is false for a folder: it answers only for regular files.
  EXPECT_FALSE(file_exists(dir_.string()));

  std::vector<uint8_t> bytes = {1};
  EXPECT_FALSE(write_file_atomic(path("no/such/dir/f"), bytes, error));
  EXPECT_NE(error.find("no/such/dir/f"), std::string::npos) << error;
}

}  // namespace
}  // namespace zefr
