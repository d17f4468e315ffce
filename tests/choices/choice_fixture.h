// An engine for the choice screen tests: a headless kit, an 800 x 600 screen and a block at
// depth 1 whose listed items branch to positions 100, 200, 300, ...
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "state/engine.h"
#include "state/system_values.h"

namespace zefr::choice_test {

class ChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = make_headless_backend({}, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit_->set_screen_mode(800, 600, 32, 60), 0);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    Engine& e = *engine_;
    e.params.screen_width = 800;
    e.params.screen_height = 600;
    e.modes.scene = kSceneScript;
  }
  void TearDown() override {
    engine_.reset();
    kit_.reset();
  }

  // A block of `count` listed items at depth 1, with a cancel branch at 900 when asked.
  void offer(int count, bool cancel = false) {
    Engine& e = *engine_;
    e.run.block_depth = 1;
    ChoiceTable& table = e.run.choices[1];
    table = {};
    table.shown = count;
    for (int i = 0; i < count; ++i) table.position[size_t(i)] = uint32_t(100 * (i + 1));
    for (int i = 0; i < kChoiceSlots; ++i) e.run.item_visible[size_t(i)] = i < count ? 1 : 0;
    e.run.cancel_position = cancel ? 900 : 0;
    e.slots.slot[0].position = 50;
  }

  void point_at(int x, int y) {
    engine_->input.mouse_x = x;
    engine_->input.mouse_y = y;
  }

  Engine& e() { return *engine_; }
  uint32_t position() { return engine_->slots.slot[0].position; }

  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::choice_test
