// The frame-skip count: how many whole 16 ms periods a pass overran, so that animations can
// catch up. Each measurement has its cap; a count above it means a long stall (loading, a
// dialog) and becomes 0, so the stall is not caught up at all. `elapsed` is in milliseconds
// since the frame start.
#pragma once

#include <cstdint>

#include "state/timing.h"

namespace zefr {

// After the frame step of a main-loop pass.
constexpr int skip_after_step(uint32_t elapsed) {
  const uint32_t skip = elapsed / kFrameMs;
  return skip > 10 ? 0 : static_cast<int>(skip);
}

// After presenting in the sleep-paced modes (0 and 5): the overrun is added to the count.
constexpr int skip_after_present(int skip, uint32_t elapsed) {
  if (elapsed <= static_cast<uint32_t>(kFrameMs)) return skip;
  const uint32_t total = static_cast<uint32_t>(skip) + elapsed / kFrameMs;
  return total > 20 ? 0 : static_cast<int>(total);
}

// How long the sleep-paced modes sleep after presenting: the rest of the 16 ms frame.
constexpr int pacing_sleep_ms(uint32_t elapsed) {
  return elapsed < static_cast<uint32_t>(kFrameMs) ? kFrameMs - static_cast<int>(elapsed) : 0;
}

// After the extra frame steps of the slow-display modes (3 and 4): one of the periods is the
// step that was run on purpose.
constexpr int skip_after_extra_steps(uint32_t elapsed) {
  uint32_t skip = elapsed / kFrameMs;
  if (skip > 0) --skip;
  return skip > 20 ? 0 : static_cast<int>(skip);
}

// After a blocking frame or a sound-only frame.
constexpr int skip_after_blocking_frame(uint32_t elapsed) {
  if (elapsed < static_cast<uint32_t>(kFrameMs)) return 0;
  const uint32_t skip = elapsed / kFrameMs;
  return skip > 8 ? 0 : static_cast<int>(skip);
}

}  // namespace zefr
