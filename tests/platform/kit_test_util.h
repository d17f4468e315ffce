// A kit on the headless backend, started, for tests that drive the kit's operations.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

namespace zefr {

inline std::unique_ptr<Kit> started_kit(int width, int height,
                                        const HeadlessOptions& options = {}) {
  std::string error;
  std::unique_ptr<Backend> backend = make_headless_backend(options, error);
  EXPECT_TRUE(backend) << error;
  auto kit = std::make_unique<Kit>(std::move(backend));
  EXPECT_EQ(kit->set_screen_mode(width, height, 32, 60), 0);
  EXPECT_EQ(kit->start(), 0);
  return kit;
}

}  // namespace zefr
