// An engine on a headless 800 x 600 kit for the extras' screen tests.
#pragma once

#include "support/headless_engine.h"

namespace zefr::extras_test {

class ScreenEngine : public test_support::HeadlessEngineTest<> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start_engine(800, 600)); }
};

}  // namespace zefr::extras_test
