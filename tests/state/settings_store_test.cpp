/*
 * Tests SettingsStore, which loads an ini file into memory, answers read_int and read_text with a
 * default when a value is missing or unreadable, and rewrites the file on each write_int or
 * write_text. Loads tolerate damage and record warnings with file and line. Writes keep the rest
 * of the file, store text as UTF-8 while giving it back as Shift-JIS, create missing folders, and
 * keep the new value in memory even when saving fails. The settings paths follow XDG_CONFIG_HOME
 * or HOME.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "state/settings_store.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The gtest random seed and the test name make the folder unique per test; removing it first
    // clears anything left by an earlier run.
    dir_ = fs::temp_directory_path() /
           ("zefr-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  // Reads the raw bytes, so the test sees the file's own encoding rather than the store's.
  std::string read(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(read_file(path(name), bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
  }

  fs::path dir_;
};

TEST_F(SettingsStoreTest, MissingFileReadsDefaults) {
  SettingsStore store = SettingsStore::load(path("absent.ini"));
  EXPECT_EQ(store.read_int("ZEFR", "ZR_LOG_INIT", 0), 0);
  EXPECT_EQ(store.read_int("GAME", "ANIM_SAFE", 3), 3);
  EXPECT_EQ(store.read_text("GAME", "CDDir", ""), "");
  // A missing file is not damage, so it leaves no warning.
  EXPECT_TRUE(store.warnings().empty());
}

TEST_F(SettingsStoreTest, DamagedFileIsReadAsFarAsItIsSound) {
  write("game.ini",
        "garbage before any section\n"
        "[GAME]\n"
        "FONT_ADJ=2\n"
        "this line has no equals sign\n"
        "FONT_BOLD=not a number\n"
        "[broken section\n"
        "=value without key\n"
        "FS_X = -40\r\n"
        "\xff\xfe\n"
        "NAME1=\xe5\xa4\xaa\xe9\x83\x8e\n");
  SettingsStore store = SettingsStore::load(path("game.ini"));
  EXPECT_EQ(store.read_int("GAME", "FONT_ADJ", 0), 2);
  EXPECT_EQ(store.read_int("GAME", "FONT_BOLD", 7), 7);  // not a number: the default
  // "[broken section" never closes, so it starts no section and FS_X still belongs to GAME.
  EXPECT_EQ(store.read_int("game", "fs_x", 0), -40);     // names ignore case, CR LF tolerated
  // The file holds the value in UTF-8; read_text converts it on the way out.
  EXPECT_EQ(store.read_text("GAME", "NAME1", ""), "\x91\xbe\x98\x59");  // 太郎 in Shift-JIS
  ASSERT_EQ(store.warnings().size(), 5u);
  EXPECT_NE(store.warnings()[0].find("game.ini:1:"), std::string::npos);
  EXPECT_NE(store.warnings()[4].find("game.ini:9:"), std::string::npos);
}

TEST_F(SettingsStoreTest, WritesRoundTripAndKeepOtherValues) {
  write("game.ini", "; the player's comment\n[GAME]\nFS_Y=5\n[OTHER]\nA=1\n");
  SettingsStore store = SettingsStore::load(path("game.ini"));
  std::string error;
  // Each write saves the file at once, so the fresh load below sees all four values.
  ASSERT_TRUE(store.write_int("GAME", "CFG_SCR", 0, error)) << error;
  ASSERT_TRUE(store.write_text("GAME", "NAME2", "\x89\xd4\x8e\x71", error)) << error;  // 花子
  ASSERT_TRUE(store.write_int("GAME", "FS_Y", -1, error)) << error;
  ASSERT_TRUE(store.write_text("GAME", "CDDir", "a\r\nb", error)) << error;

  SettingsStore again = SettingsStore::load(path("game.ini"));
  EXPECT_EQ(again.read_int("GAME", "CFG_SCR", 9), 0);
  EXPECT_EQ(again.read_int("GAME", "FS_Y", 0), -1);
  EXPECT_EQ(again.read_int("OTHER", "A", 0), 1);
  EXPECT_EQ(again.read_text("GAME", "NAME2", ""), "\x89\xd4\x8e\x71");
  EXPECT_EQ(again.read_text("GAME", "CDDir", ""), "a  b");  // line breaks cannot end a value early
  // The raw file holds the value in UTF-8 after NAME2=.
  EXPECT_NE(read("game.ini").find("NAME2=\xe8\x8a\xb1\xe5\xad\x90"), std::string::npos);  // UTF-8
}

// A rewrite changes only the line of the value it sets: comments, unknown keys, lines it could
// not read and their order stay, a new key joins its section, a new section goes at the end;
// a symlinked file is written through the link.
TEST_F(SettingsStoreTest, RewritesKeepThePlayersLinesAndTheLink) {
  write("real.ini",
        "# my settings\n"
        "[GAME]\n"
        "  ; keep this quiet\n"
        "FS_X = 3\n"
        "MyOwnKey=hello\n"
        "not a setting\n"
        "\n"
        "; trailing note\n"
        "[OTHER]\n"
        "B=2\n");
  // game.ini is a symlink to real.ini; the writes must go through to real.ini and keep the link in
  // place.
  fs::create_symlink("real.ini", path("game.ini"));
  SettingsStore store = SettingsStore::load(path("game.ini"));
  std::string error;
  ASSERT_TRUE(store.write_int("GAME", "FS_X", 7, error)) << error;
  ASSERT_TRUE(store.write_int("GAME", "FS_Y", 8, error)) << error;
  ASSERT_TRUE(store.write_int("NEW", "C", 9, error)) << error;
  EXPECT_TRUE(fs::is_symlink(path("game.ini")));
  EXPECT_EQ(read("real.ini"),
            "# my settings\n"
            "[GAME]\n"
            "  ; keep this quiet\n"
            "FS_X=7\n"
            "MyOwnKey=hello\n"
            "FS_Y=8\n"
            "not a setting\n"
            "\n"
            "; trailing note\n"
            "[OTHER]\n"
            "B=2\n"
            "\n"
            "[NEW]\n"
            "C=9\n");
}

TEST_F(SettingsStoreTest, WriteCreatesTheFolderAndLeavesNoTemporaryFile) {
  // Neither deeper nor deeper/zefr exists yet.
  SettingsStore store = SettingsStore::load(path("deeper/zefr/engine.ini"));
  std::string error;
  ASSERT_TRUE(store.write_int(kEngineSection, "ZR_LOG_SEQ", 1, error)) << error;
  EXPECT_EQ(SettingsStore::load(path("deeper/zefr/engine.ini")).read_int("ZEFR", "ZR_LOG_SEQ", 0),
            1);
  int files = 0;
  // Exactly one entry remains, engine.ini, so the save left no temporary file behind.
  for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir_ / "deeper/zefr")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsStoreTest, UnwritablePlaceReportsAndKeepsTheValueForThisRun) {
  // A regular file named blocker makes it impossible to create a folder of that name.
  write("blocker", "a file where a folder should be");
  SettingsStore store = SettingsStore::load(path("blocker/engine.ini"));
  std::string error;
  EXPECT_FALSE(store.write_int("ZEFR", "ZR_LOG_ERR", 1, error));
  EXPECT_FALSE(error.empty());
  // The failed save still updates the in-memory value, so the rest of the run reads 1.
  EXPECT_EQ(store.read_int("ZEFR", "ZR_LOG_ERR", 0), 1);
}

TEST(SettingsPaths, FollowXdgConfigHome) {
  // Both variables are saved so they can be put back after the test; setenv and unsetenv are POSIX
  // calls.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  // An absolute XDG_CONFIG_HOME is used with /zefr appended, and a game's file is named by its id
  // plus .ini.
  EXPECT_EQ(engine_settings_path(), "/tmp/cfg/zefr/engine.ini");
  EXPECT_EQ(game_settings_path("My_Game"), "/tmp/cfg/zefr/My_Game.ini");
  // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used instead.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(settings_dir(), "/home/player/.config/zefr");
  setenv("HOME", saved_home.c_str(), 1);
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zefr
