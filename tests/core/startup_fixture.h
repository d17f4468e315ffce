// A game folder for the start-up tests: a parameter file, a script archive and settings
// files, in a temporary folder whose settings and data places are the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/archive_format.h"
#include "archive/script_scramble.h"
#include "core/main_loop.h"
#include "core/startup_sequence.h"
#include "core/startup_settings.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "script/compiler.h"
#include "state/script_key.h"

namespace zefr::startup_test {

namespace fs = std::filesystem;
using archive_test::write_bytes;

// The parameter file, written field by field at the offsets the format fixes.
struct ParamFile {
  // Zero-filled and 4096 bytes long; any field not written stays zero.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(4096);

  // Copies the text with no terminator; offset plus length must stay within the 4096 bytes, since
  // nothing checks it.
  void text(size_t offset, std::string_view s) {
    std::copy(s.begin(), s.end(), bytes.begin() + std::ptrdiff_t(offset));
  }
  void u8(size_t offset, uint8_t v) { bytes[offset] = v; }
};

// A minimal parameter file: two text fields at offsets 0 and 64 and a size code of 1 at offset
// 520, with every other byte zero.
inline ParamFile small_game() {
  ParamFile f;
  f.text(0, "startup-test");
  f.text(64, "Startup Test");
  f.u8(520, 1);  // 800 x 600
  return f;
}

// Compiles the source under the name TEST with default options, then serialises it and scrambles
// it with the default key. A rejected source fails the test with the compiler's reason.
inline std::vector<uint8_t> compiled_script(std::string_view source) {
  Diagnostics diagnostics;
  ScenarioCompiler compiler({}, diagnostics);
  CompileOutcome outcome = compiler.compile("TEST", source);
  EXPECT_TRUE(outcome.script.has_value()) << outcome.rejection;
  std::vector<uint8_t> bytes = write_compiled(*outcome.script);
  scramble_script(bytes, kDefaultScriptKey);
  return bytes;
}

// The bytes of a script archive holding `scripts` (name, source), compiled and scrambled with
// the default key.
inline std::vector<uint8_t> script_archive_bytes(
    const std::vector<std::pair<std::string, std::string>>& scripts) {
  std::vector<archive_test::Entry> entries;
  for (const auto& [name, source] : scripts) entries.push_back({name, compiled_script(source)});
  // The archive is built with the script entry layout and the header characters E and 0.
  return archive_test::archive_bytes('E', '0', EntryLayout::kScript, entries);
}

// A game's first script archive with an empty first script, enough for start-up to succeed.
inline void write_start_archive(const fs::path& game_dir) {
  write_bytes(game_dir / "zr_scr.zfr", script_archive_bytes({{"_START", "; the first script\n"}}));
}

// This fixture redirects both the settings place and the data place, so the settings store and any
// fallback save folder both land in the test's folder.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("zefr_startup_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(game_dir());
    fs::create_directories(root_ / "locks");
    // An unset variable and an empty one are both saved as empty, so restore unsets either of
    // them.
    saved_config_ = getenv_or_empty("XDG_CONFIG_HOME");
    saved_data_ = getenv_or_empty("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override {
    engine_.reset();
    kit_.reset();
    restore("XDG_CONFIG_HOME", saved_config_);
    restore("XDG_DATA_HOME", saved_data_);
    std::error_code ec;
    // Gives the owner back full rights on the game folder in case a test took them away. The
    // error-code form of remove_all can then delete it without throwing.
    fs::permissions(game_dir(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  fs::path game_dir() const { return root_ / "game"; }

  void write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void write_params(const ParamFile& f) { write_bytes(game_dir() / "_CONFIG.ZFR", f.bytes); }
  // The engine-wide settings file, and the per-game file named by the game's id, both sit under
  // zefr in the redirected settings place.
  void engine_ini(std::string_view body) { write(root_ / "config/zefr/engine.ini", body); }
  void game_ini(std::string_view id, std::string_view body) {
    write(root_ / "config/zefr" / (std::string(id) + ".ini"), body);
  }

  void write_scripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    write_bytes(game_dir() / "zr_scr.zfr", script_archive_bytes(scripts));
  }

  void write_complete_game() {
    write_params(small_game());
    write_scripts({{"_START", "; the first script\n"}});
  }

  Engine& make_engine(HeadlessOptions options = {}) {
    std::string error;
    // A negative max_frames is replaced by 3, so the run closes its window after three frames.
    if (options.max_frames < 0) options.max_frames = 3;
    kit_ = std::make_unique<Kit>(make_headless_backend(options, error));
    EXPECT_TRUE(error.empty()) << error;
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->paths.game_dir = game_dir().string();
    engine_->paths.lock_dir = (root_ / "locks").string();
    return *engine_;
  }

  // Runs the game with the engine's own steps and keeps everything written to stderr in stderr_
  // for the test to check.
  GameResult run(HeadlessOptions options = {}) {
    Engine& engine = make_engine(std::move(options));
    ::testing::internal::CaptureStderr();
    GameResult result = run_game(engine);
    stderr_ = ::testing::internal::GetCapturedStderr();
    return result;
  }

  // A read failure comes back as the error text in angle brackets, so a failed comparison shows
  // why the file could not be read.
  std::string read_text(const fs::path& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_file(path.string(), bytes, error)) return "<" + error + ">";
    return {bytes.begin(), bytes.end()};
  }

  fs::path root_;
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
  std::string stderr_;

 private:
  std::string saved_config_;
  std::string saved_data_;

  static std::string getenv_or_empty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
  }
  static void restore(const char* name, const std::string& value) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
};

}  // namespace zefr::startup_test
