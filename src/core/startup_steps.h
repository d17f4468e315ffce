// The start-up sequence as a table of steps, run in order after the kit is configured. Each
// step may write one line to the start-up log before it runs; a step that fails ends the
// sequence (a failure that ends the game has set the quit flag and shown its message).
#pragma once

#include <cstdint>

#include "state/engine.h"

namespace zefr {

void run_startup_steps(Engine& engine);

// The random seed of start-up: seconds since the start of the month of the local time.
uint32_t startup_seed(const LocalTime& now);

}  // namespace zefr
