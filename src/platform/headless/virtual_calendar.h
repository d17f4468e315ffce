// The headless backend's local time: its fixed start plus the virtual seconds elapsed.
#pragma once

#include <cstdint>

#include "platform/local_time.h"

namespace zefr::headless {

// kHeadlessStartTime moved on by `seconds` (0 or more), in the Gregorian calendar.
LocalTime local_time_after(int64_t seconds);

}  // namespace zefr::headless
