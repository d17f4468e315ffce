// The draws that make the frame in the back buffer, held until the frame is shown.
//
// Every draw into the back buffer is recorded as words (the operation, its arguments, its
// drawables, and how often any drawable's pixels had changed when it was drawn) and kept as a
// step to run. At the present the frame's words are compared with those of the frame on the
// screen: when they are the same, the same draws of the same pixels would make the same frame,
// so nothing is rasterised and nothing is shown again. Anything that reads the back buffer or
// changes a drawable a waiting step may use runs the steps first, so they always see the
// pixels they were recorded with.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zefr {

struct FrameRecord {
  std::vector<std::function<void()>> pending;  // draws recorded but not yet rasterised
  std::vector<int64_t> words;                  // this frame's draws so far
  std::vector<int64_t> shown;                  // the draws of the frame on the screen
  bool shown_known = false;                    // false: the screen must be drawn again
  uint64_t drawable_changes = 0;               // bumped whenever a drawable's pixels change
};

}  // namespace zefr
