// An engine for the choice screen tests: a headless kit, an 800 x 600 screen and a block at
// depth 1 whose listed items branch to positions 100, 200, 300, ...
#pragma once

#include <gtest/gtest.h>

#include "state/engine.h"
#include "state/system_values.h"
#include "support/headless_engine.h"

namespace zefr::choice_test {

class ChoiceTest : public test_support::HeadlessEngineTest<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_engine(800, 600));
    e().modes.scene = kSceneScript;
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

  uint32_t position() { return engine_->slots.slot[0].position; }
};

}  // namespace zefr::choice_test
