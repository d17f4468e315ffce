// An engine on the headless kit whose script archive holds test scenarios compiled by the
// project's compiler, for tests of the interpreter and the frame step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/archive_format.h"
#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "core/frame_step.h"
#include "core/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "script/compiler.h"

namespace zefr::testing {

inline constexpr std::string_view kTestKey = "interp-test-key-0123";

struct Source {
  std::string name;
  std::string text;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("zefr_interp_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    start_kit({});
  }
  void TearDown() override {
    engine_.reset();
    kit_.reset();
    std::filesystem::remove_all(dir_);
  }

  void start_kit(HeadlessOptions options) {
    engine_.reset();
    std::string error;
    std::unique_ptr<Backend> backend = make_headless_backend(options, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    kit_->set_screen_mode(640, 480, 32, 60);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->paths.game_dir = dir_.string();
    engine_->run.script_key = std::string(kTestKey);
    engine_->params.screen_width = 640;
    engine_->params.screen_height = 480;
    engine_->input.window_active = 1;
  }

  Engine& engine() { return *engine_; }

  // Compiles the sources into the game's script archive and opens it.
  void put_scripts(const std::vector<Source>& sources) {
    Diagnostics diagnostics;
    ScenarioCompiler compiler({}, diagnostics);
    std::vector<archive_test::Entry> entries;
    uint32_t text_base = 0;
    for (const Source& source : sources) {
      CompileOutcome outcome = compiler.compile(source.name, source.text);
      ASSERT_TRUE(outcome.script) << source.name << ": " << outcome.rejection;
      std::vector<uint8_t> bytes = write_compiled(*outcome.script);
      scramble_script(bytes, kTestKey);
      entries.push_back({upper_ascii(source.name), std::move(bytes), 0, text_base});
      text_base += outcome.script->line_count;
    }
    archive_test::write_bytes(dir_ / "zr_scr.zfr",
                              archive_test::archive_bytes('E', '0', EntryLayout::kScript, entries));
    ASSERT_EQ(open_archives(engine().archives, dir_.string()), 0);
  }

  // Puts the scripts into the archive and starts the first one in the script scene.
  void start(const std::vector<Source>& sources) {
    put_scripts(sources);
    ASSERT_EQ(load_script_flow(engine(), sources.front().name, false), 0);
    engine().modes.scene = kSceneScript;
  }

  // Runs steps until one stops or `limit` steps ran; the number of steps run.
  int steps_until_stop(int limit = 1000) {
    for (int n = 1; n <= limit; ++n)
      if (interpreter_step(engine()) == kStepStop) return n;
    return limit;
  }

  // Runs the script until it waits, stops or ends; the number of stops seen.
  void run_to_end(int limit = 10000) {
    for (int n = 0; n < limit && engine().modes.scene == kSceneScript; ++n) {
      interpreter_step(engine());
      engine().modes.wait_kind = kWaitNone;  // clicks through every wait
    }
  }

  int32_t var(std::string_view name) {
    return read_variable(engine().vars, operand_reference(name));
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const Diagnostic& d : engine_->diagnostics.entries()) out.push_back(d.message);
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::testing
