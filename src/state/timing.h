// Frame timing and the quit flag, written by the main loop.
#pragma once

#include <cstdint>

namespace zefr {

struct Timing {
  uint32_t frame_start = 0;  // kit clock at the start of the main-loop pass, ms
  int32_t frame_counter = 0;
  int32_t frame_skip = 0;    // whole 16 ms periods the last pass overran, 0..20
  int32_t pacing_mode = 0;   // 0..5, from the refresh rate
  int32_t refresh_rate = 0;  // Hz, clamped to at least 20
  int32_t refresh_rate_raw = 0;  // as reported, for the configuration screen
  int32_t ms_per_refresh = 0;
  int32_t quit = 0;          // non-zero ends the main loop
  double window_scale = 1.0;
};

}  // namespace zefr
