// The state dump a headless run writes at exit: one NAME=VALUE per line, for tests and for
// looking at a run from outside.
//
//   V12=5  F3=1  S14=1  G5=2  L2.7=4   every non-zero variable, in numbering order
//   scene=1 overlay=0 wait_kind=0 busy=0 play_state=1 title_mode=0
//   position=SCRIPT:OFFSET             the script in slot 0 and its position
#pragma once

#include <string>

#include "state/engine.h"

namespace zefr {

std::string dump_state(const Engine& engine);

// Writes the dump to `path`; false and `error` when it cannot be written.
bool write_state_dump(const Engine& engine, const std::string& path, std::string& error);

}  // namespace zefr
