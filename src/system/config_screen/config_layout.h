// Where the configuration screen's controls come from beyond the parameter file's rectangles:
// the speed positions the system definitions place, the minus and plus buttons the parameter
// file gives sliders, and the per-control options of CFG_OM.
#pragma once

#include <string>
#include <string_view>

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

// An on/off pair whose on control is not there is one button that toggles its bit.
bool single_toggle(const Engine& engine, int n);
// After a change of voice filter `filter`'s switch or volume (control 100..131 or 164..227),
// the filters that follow it take the same.
void copy_to_following_filters(Engine& engine, int control);
// The test voice of filter `n` (control 132 + n): its name and "_TEST", empty without a name.
std::string filter_test_voice(const Engine& engine, int n);
// The first voice test's name: filter 00's test voice, else "CV_TEST".
std::string voice_test_name(const Engine& engine);
// The sound a VOL_TEST_* key names (its third field), else `fallback`.
std::string volume_test_name(const Engine& engine, std::string_view key, std::string_view fallback);
// Whether VOL_TEST_CV names more than one test voice.
bool several_test_voices(const Engine& engine);

}  // namespace zefr::config
