// Where the configuration screen's controls come from beyond the parameter file's rectangles:
// the speed positions the system definitions place, the minus and plus buttons the parameter
// file gives sliders, and the per-control options of CFG_OM.
#pragma once

#include "state/engine.h"

namespace zefr::config {

// A slider's minus and plus buttons: squares `size` wide at x offsets from the slider's
// left, on its top edge. Size 0: a plain slider.
struct StepButtons {
  int32_t minus_x = 0, plus_x = 0, size = 0;
};

// The buttons of slider `n`: the voice-filter sliders (100..131) have their own set.
StepButtons step_buttons(const Engine& engine, int n);
LayoutRect minus_button(const LayoutRect& slider, StepButtons b);
LayoutRect plus_button(const LayoutRect& slider, StepButtons b);

// CFG_OM's first option for control `n`: non-zero keeps the control dark under the pointer.
bool lights_under_pointer(const Engine& engine, int n);
// Whether CFG_OM asks for mark pictures on any control.
bool asks_for_marks(const Engine& engine);

}  // namespace zefr::config
