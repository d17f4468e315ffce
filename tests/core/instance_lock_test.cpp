// One running copy per game directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/instance_lock.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// Each test gets a root under the gtest temporary directory, named after the test. It holds a lock
// directory and two game folders. The root is removed before and after the test so files left from
// another run cannot change the outcome.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_lock_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "locks");
    fs::create_directories(root_ / "game_a");
    fs::create_directories(root_ / "game_b");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Turns only `failed` into a test failure that carries the error text. `held_elsewhere` is
  // returned as an ordinary result for the test to check.
  InstanceLock::Result take(InstanceLock& lock, const fs::path& game) {
    std::string error;
    InstanceLock::Result result = lock.acquire(game.string(), lock_dir(), error);
    if (result == InstanceLock::Result::failed) ADD_FAILURE() << error;
    return result;
  }
  std::string lock_dir() const { return (root_ / "locks").string(); }

  fs::path root_;
};

// A refused acquire leaves the second lock not held.
TEST_F(InstanceLockTest, SecondLockOnTheSameGameFailsWhileTheFirstIsHeld) {
  InstanceLock first, second;
  ASSERT_EQ(take(first, root_ / "game_a"), InstanceLock::Result::acquired);
  EXPECT_EQ(take(second, root_ / "game_a"), InstanceLock::Result::held_elsewhere);
  EXPECT_FALSE(second.held());
}

TEST_F(InstanceLockTest, AnotherGameDirectoryHasItsOwnLock) {
  InstanceLock first, second;
  ASSERT_EQ(take(first, root_ / "game_a"), InstanceLock::Result::acquired);
  EXPECT_EQ(take(second, root_ / "game_b"), InstanceLock::Result::acquired);
}

// A directory symlink and a path through ".." both reach game_a. They are refused, so the lock is
// keyed on the resolved folder and not on the path text.
TEST_F(InstanceLockTest, TheSameGameReachedByAnotherPathIsTheSameGame) {
  fs::create_directory_symlink(root_ / "game_a", root_ / "link_to_a");
  InstanceLock first, second, third;
  ASSERT_EQ(take(first, root_ / "game_a"), InstanceLock::Result::acquired);
  EXPECT_EQ(take(second, root_ / "link_to_a"), InstanceLock::Result::held_elsewhere);
  EXPECT_EQ(take(third, root_ / "game_b" / ".." / "game_a"), InstanceLock::Result::held_elsewhere);
}

// The second lock is refused while the first exists, and it succeeds once the first's scope ends.
// After an explicit release(), a third lock can take the folder.
TEST_F(InstanceLockTest, ReleasingLetsTheNextCopyRun) {
  InstanceLock second;
  {
    InstanceLock first;
    ASSERT_EQ(take(first, root_ / "game_a"), InstanceLock::Result::acquired);
    ASSERT_EQ(take(second, root_ / "game_a"), InstanceLock::Result::held_elsewhere);
  }  // the end of its owner releases the lock
  EXPECT_EQ(take(second, root_ / "game_a"), InstanceLock::Result::acquired);
  second.release();
  EXPECT_FALSE(second.held());
  InstanceLock third;
  EXPECT_EQ(take(third, root_ / "game_a"), InstanceLock::Result::acquired);
}

// A game folder that does not exist, or a lock directory that does not exist, gives `failed`. The
// error names the missing path, and the lock stays not held.
TEST_F(InstanceLockTest, FailsClearlyWhenTheLockCannotBeMade) {
  InstanceLock lock;
  std::string error;
  EXPECT_EQ(lock.acquire((root_ / "missing_game").string(), lock_dir(), error),
            InstanceLock::Result::failed);
  EXPECT_NE(error.find("missing_game"), std::string::npos) << error;

  error.clear();
  EXPECT_EQ(
      lock.acquire_lock_file((root_ / "game_a").string(), (root_ / "no_such_dir").string(), error),
      InstanceLock::Result::failed);
  EXPECT_NE(error.find("no_such_dir"), std::string::npos) << error;
  EXPECT_FALSE(lock.held());
}

// A symlink is placed at the exact lock file name for game_a, pointing to a path that does not
// exist. Acquiring must fail without creating anything at the link's target.
TEST_F(InstanceLockTest, APlantedSymbolicLinkIsNotFollowed) {
  // The canonical path is used because it is the same string passed to lock_file_name and to
  // acquire_lock_file.
  const fs::path real = (fs::canonical(root_ / "game_a")).string();
  const fs::path target = root_ / "victim";
  fs::create_symlink(target, root_ / "locks" / lock_file_name(real.string()));
  InstanceLock lock;
  std::string error;
  EXPECT_EQ(lock.acquire_lock_file(real.string(), lock_dir(), error), InstanceLock::Result::failed);
  EXPECT_FALSE(fs::exists(target));
}

// The lock holds for the game folder whatever lock directory a second copy is given, and the
// lock-file form keeps copies apart as the folder lock does.
TEST_F(InstanceLockTest, AnotherLockDirectoryDoesNotLetASecondCopyIn) {
  fs::create_directories(root_ / "other_locks");
  InstanceLock first, second;
  std::string error;
  ASSERT_EQ(first.acquire((root_ / "game_a").string(), lock_dir(), error),
            InstanceLock::Result::acquired);
  EXPECT_EQ(second.acquire((root_ / "game_a").string(), (root_ / "other_locks").string(), error),
            InstanceLock::Result::held_elsewhere);
  // An empty lock directory still meets the held folder lock and is refused.
  EXPECT_EQ(second.acquire((root_ / "game_a").string(), "", error),
            InstanceLock::Result::held_elsewhere);

  InstanceLock file_first, file_second;
  ASSERT_EQ(file_first.acquire_lock_file((root_ / "game_b").string(), lock_dir(), error),
            InstanceLock::Result::acquired);
  EXPECT_EQ(file_second.acquire_lock_file((root_ / "game_b").string(), lock_dir(), error),
            InstanceLock::Result::held_elsewhere);
}

// The name starts with "ZEFR_EXEC-", is the same on every call for one path, differs between
// paths, and holds no '/', so it is a single entry inside the lock directory.
TEST(LockFileName, NamedFromTheExecMarkAndStableForAPath) {
  const std::string a = lock_file_name("/games/one");
  EXPECT_EQ(a.rfind("ZEFR_EXEC-", 0), 0u) << a;
  EXPECT_EQ(a, lock_file_name("/games/one"));
  EXPECT_NE(a, lock_file_name("/games/two"));
  EXPECT_EQ(a.find('/'), std::string::npos) << a;
}

}  // namespace
}  // namespace zefr
