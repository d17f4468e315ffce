// The draws that make the frame in the back buffer, held until the frame is shown.
//
// Every draw into the back buffer is recorded as a step: its words (the operation, its
// arguments, the blend state it is drawn in, and for each drawable it reads how many drawable
// changes had been made when that drawable last changed) and the box of the screen it can
// touch. At the present the frame's steps are compared with those of the frame on the screen.
// When all are the same, the same draws of the same pixels would make the same frame: nothing
// is rasterised and nothing is shown again. Otherwise the frames share a run of steps at the
// start and one at the end; the steps between, in both frames, are the only ones that can
// make a pixel differ, so only the box holding them is rasterised and shown again (a typing
// frame draws one glyph's box). Anything that reads the back buffer or changes a drawable a
// waiting step may use runs the steps first, so they always see the pixels they were recorded
// with; such a frame is then rasterised whole.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/render/clip.h"

namespace zefr {

struct FrameStep {
  size_t end = 0;   // where its words end; they begin where the step before it ends
  render::Box box;  // the pixels it can change
};

// The steps of one frame.
struct FrameSteps {
  std::vector<int64_t> words;
  std::vector<FrameStep> steps;

  // A step of the words `what` then `how`.
  void add(std::span<const int64_t> what, std::span<const int64_t> how, const render::Box& box);
  void clear() {
    words.clear();
    steps.clear();
  }
  friend bool operator==(const FrameSteps& a, const FrameSteps& b) { return a.words == b.words; }
};

// The box outside which `next` draws exactly what `shown` drew: the steps between their
// longest common start and end, in either frame.
render::Box changed_box(const FrameSteps& shown, const FrameSteps& next);

struct FrameRecord {
  std::vector<std::function<void()>> pending;  // draws recorded but not yet rasterised
  FrameSteps next;                             // this frame's draws so far
  FrameSteps shown;                            // the draws of the frame on the screen
  bool shown_known = false;                    // false: the screen must be drawn again
  bool ran_early = false;         // some of this frame's draws were rasterised before its present
  uint64_t drawable_changes = 0;  // bumped whenever a drawable's pixels change
  std::vector<uint64_t> drawable_stamp;  // by slot: drawable_changes when it last changed
};

}  // namespace zefr
