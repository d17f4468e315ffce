// From the command line to a finished run: the backend, the kit, the engine, and the exit
// status with its one line on stderr.
#pragma once

#include <span>
#include <string_view>

#include "core/main_loop.h"

namespace zefr::app {

// Exit statuses: 0 success, 1 the game could not run, 2 bad command line.
constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2;

// How a run's end becomes the exit status. A window run ends quietly (0) where a second copy
// or a missing game is not worth an error, as players start games from a desktop; a headless
// run is a test or a tool and fails loudly on every early end.
int exit_status_for(GameEnd end, bool headless);

// Runs `zefr` with the arguments after the program name; returns the exit status.
int run_zefr(std::span<const std::string_view> args);

}  // namespace zefr::app
