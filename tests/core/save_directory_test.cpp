// Where save files go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/entry_points.h"
#include "platform/headless/headless_backend.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// Every test points XDG_DATA_HOME into its own folder, so the fallback save place is created there
// and never in the user's data folder.
class SaveDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_save_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    std::string error;
    // Default headless options are enough here; only the paths and the settings sub-key matter.
    kit_ = std::make_unique<Kit>(make_headless_backend({}, error));
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->paths.game_dir = (root_ / "game").string();
    // The space in this sub-key shows up as an underscore in the fallback folder name.
    engine_->params.settings_sub_key = "My Game";
    const char* old = std::getenv("XDG_DATA_HOME");
    old_data_home_ = old ? old : "";
    // Kept apart from the value, so TearDown can tell an unset variable from an empty one.
    had_data_home_ = old != nullptr;
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override {
    if (had_data_home_) {
      ::setenv("XDG_DATA_HOME", old_data_home_.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(root_);
  }

  fs::path root_;
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
  std::string old_data_home_;
  bool had_data_home_ = false;
};

TEST_F(SaveDirectoryTest, SavesGoBesideTheGame) {
  // With no folder chosen, saves go to save beside the game; the folder is made, and the write
  // check leaves it empty.
  decide_save_directory(*engine_);
  EXPECT_EQ(engine_->paths.save_dir, (root_ / "game" / "save").string());
  EXPECT_TRUE(fs::is_directory(root_ / "game" / "save"));
  EXPECT_TRUE(fs::is_empty(root_ / "game" / "save"));  // the write check leaves nothing
}

TEST_F(SaveDirectoryTest, TheFolderThePlayerNamedWins) {
  engine_->paths.save_dir = (root_ / "mine" / "saves").string();
  // A folder already set is kept and created with its parents, and the game folder gets no save
  // folder.
  decide_save_directory(*engine_);
  EXPECT_EQ(engine_->paths.save_dir, (root_ / "mine" / "saves").string());
  EXPECT_TRUE(fs::is_directory(root_ / "mine" / "saves"));
  EXPECT_FALSE(fs::exists(root_ / "game" / "save"));
}

TEST_F(SaveDirectoryTest, AGameFolderThatCannotTakeSavesUsesTheUsersDataFolder) {
  // A plain file named save blocks the folder beside the game, so the choice falls to
  // zefr/<sub-key>/save under XDG_DATA_HOME.
  std::ofstream(root_ / "game" / "save") << "not a folder";
  decide_save_directory(*engine_);
  const fs::path expected = root_ / "data" / "zefr" / "My_Game" / "save";
  EXPECT_EQ(engine_->paths.save_dir, expected.string());
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(SaveDirectoryTest, AFolderThatCannotBeMadeIsReportedAndTheGameGoesOn) {
  std::ofstream(root_ / "file") << "x";
  // A path below a regular file can never be made. The problem is written to stderr, the path
  // stays as set, and the call returns normally.
  engine_->paths.save_dir = (root_ / "file" / "saves").string();
  ::testing::internal::CaptureStderr();
  decide_save_directory(*engine_);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write save files in"), std::string::npos) << err;
  EXPECT_EQ(engine_->paths.save_dir, (root_ / "file" / "saves").string());
}

}  // namespace
}  // namespace zefr
