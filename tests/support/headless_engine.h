// An engine on a started headless kit, for tests that draw screens or route input without a
// game run: the fixture a screen's or the window's tests build on. `Base` is the fixture below
// it (a plain test, or a game folder whose archives the engine opens); the engine goes first at
// the end, then the kit, then the base's own tear-down.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive/archives.h"
#include "platform/headless/headless_backend.h"
#include "state/engine.h"

namespace zefr::test_support {

template <class Base = ::testing::Test>
class HeadlessEngineTest : public Base {
 protected:
  // A kit whose screen is `width` x `height`, started, and an engine whose game screen is the
  // same. Call it through ASSERT_NO_FATAL_FAILURE, so a kit that fails stops the set-up.
  void start_engine(int width, int height) {
    std::string error;
    auto backend = make_headless_backend({}, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit_->set_screen_mode(width, height, 32, 60), 0);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->params.screen_width = width;
    engine_->params.screen_height = height;
  }

  // Makes `dir` the engine's game folder and opens the archives in it.
  void open_game(const std::string& dir) {
    engine_->paths.game_dir = dir;
    ASSERT_EQ(open_archives(engine_->archives, dir), 0);
  }

  void TearDown() override {
    engine_.reset();
    kit_.reset();
    Base::TearDown();
  }

  Engine& e() { return *engine_; }

  void point_at(int x, int y) {
    engine_->input.mouse_x = x;
    engine_->input.mouse_y = y;
  }

  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::test_support
