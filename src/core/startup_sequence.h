// The start-up sequence's own arithmetic; the sequence itself is run_startup_sequence
// (entry_points.h).
#pragma once

#include <cstdint>

#include "platform/local_time.h"

namespace zefr {

// The random seed of start-up: seconds since the start of the month of the local time.
uint32_t startup_seed(const LocalTime& now);

}  // namespace zefr
