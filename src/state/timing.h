// Frame timing and the quit flag, written by the main loop, and the arithmetic that decides
// how the loop paces itself and how large the window starts. The display-mode switching uses
// the same arithmetic when the screen mode changes, so it lives here, below both.
#pragma once

#include <cstdint>

namespace zefr {

struct Timing {
  uint32_t frame_start = 0;  // kit clock at the start of the main-loop pass, ms
  int32_t frame_counter = 0;
  int32_t frame_skip = 0;        // whole 16 ms periods the last pass overran, 0..20
  int32_t pacing_mode = 0;       // 0..5, from the refresh rate
  int32_t refresh_rate = 0;      // Hz, clamped to at least 20
  int32_t refresh_rate_raw = 0;  // as reported, for the configuration screen
  int32_t ms_per_refresh = 0;
  int32_t quit = 0;  // non-zero ends the main loop
  double window_scale = 1.0;
};

// One unit of game time.
constexpr int kFrameMs = 16;

// The slowest refresh rate the loop works with; a device that reports less (0 or 1 when it
// knows no rate) is treated as this.
constexpr int kMinRefreshRate = 20;

// How a main-loop pass waits, by display refresh rate:
//   0  120 Hz or more: present, then sleep out the rest of the 16 ms frame
//   1  61..119 Hz, 2  59..60 Hz: present; the vertical blank paces the loop
//   3  29..58 Hz: two frame steps per presented frame
//   4  24..28 Hz: two frame steps, three on every fourth presented frame
//   5  below 24 Hz: as 0
constexpr int pacing_mode_for(int refresh_rate) {
  if (refresh_rate >= 120) return 0;
  if (refresh_rate >= 61) return 1;
  if (refresh_rate >= 59) return 2;
  if (refresh_rate >= 29) return 3;
  if (refresh_rate >= 24) return 4;
  return 5;
}

// Fills the refresh fields of `timing` from the rate the display reports.
constexpr void set_refresh_rate(Timing& timing, int reported) {
  timing.refresh_rate_raw = reported;
  timing.refresh_rate = reported < kMinRefreshRate ? kMinRefreshRate : reported;
  timing.ms_per_refresh = 1000 / timing.refresh_rate;
  timing.pacing_mode = pacing_mode_for(timing.refresh_rate);
}

// The window's starting size factor: 1.0, or smaller so that the window with its frame
// (64 pixels allowed for title bar, menu and border) fits the desktop's work area when the
// game lets the player resize freely (window-resize mode 0).
constexpr double fitted_window_scale(int resize_mode, int work_area_height, int screen_height) {
  const int needed = screen_height + 64;
  if (resize_mode != 0 || work_area_height <= 0 || work_area_height >= needed) return 1.0;
  return static_cast<double>(work_area_height) / needed;
}

}  // namespace zefr
