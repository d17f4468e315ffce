// The headless backend: no window, a virtual clock, input replayed from an events file,
// frames written as PNG on request and the mixer's output optionally written as a WAV file.
//
// Virtual time is kept in microseconds. A present advances it by one refresh period
// (1000000 / refresh_rate µs), a sleep by the time slept, and every clock reading by
// kClockReadingCostUs, so a script that only polls the clock still reaches its frame budget.
//
// Events file: one event per line, `FRAME KIND ARGS`; it takes effect at the first input
// reading after FRAME frames have been presented. Kinds: move X Y, down BUTTON, up BUTTON,
// click X Y, wheel N, keydown CODE, keyup CODE, key CODE, drop PATH, focus 0|1,
// menu CAPTION, text UTF8, close. BUTTON is left, right or middle; CODE a DirectInput scan
// code, decimal or 0x hex. `click` and `key` release one frame later. `#` starts a comment,
// except in the free text that ends a drop, menu or text line.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace zefr {

// Virtual time each now_ms() reading costs.
constexpr int kClockReadingCostUs = 50;

// The local time at virtual time 0: Saturday 1 January 2000, 00:00:00; it runs on virtual time.
constexpr LocalTime kHeadlessStartTime{2000, 1, 1, 0, 0, 0, 6};

struct HeadlessOptions {
  int max_frames = -1;  // close after this many presented frames; -1 never
  std::string events_path;
  std::vector<std::pair<int, std::string>> shots;  // 1-based presented-frame number -> PNG path
  std::string audio_out;                           // WAV path or empty
  int refresh_rate = 60;
  int work_width = 1920, work_height = 1040;
};

// nullptr and `error` (e.g. "events.txt:3: unknown event 'jump'") on bad options.
std::unique_ptr<Backend> make_headless_backend(const HeadlessOptions& options, std::string& error);

}  // namespace zefr
