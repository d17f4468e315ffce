// The whole state of one running game: one record per subsystem, plain data, and the kit.
// Passed explicitly as Engine&; there is no process-wide engine.
#pragma once

#include <string>

#include "platform/kit.h"
#include "state/hooks.h"
#include "state/timing.h"

namespace zefr {

struct Paths {
  std::string game_dir;  // where the archives and _CONFIG.ZFR are
  std::string save_dir;  // empty: decided at start-up
};

struct Engine {
  explicit Engine(Kit& k) : kit(k) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Kit& kit;
  Paths paths;
  Timing timing;
  Hooks hooks;
};

}  // namespace zefr
