// An engine on a headless 800 x 600 kit for the extras' screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "state/engine.h"

namespace zefr::extras_test {

class ScreenEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = make_headless_backend({}, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit_->set_screen_mode(800, 600, 32, 60), 0);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    e().params.screen_width = 800;
    e().params.screen_height = 600;
  }
  void TearDown() override {
    engine_.reset();
    kit_.reset();
  }

  Engine& e() { return *engine_; }

 private:
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::extras_test
