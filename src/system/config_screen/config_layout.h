// Where the configuration screen's controls come from beyond the parameter file's rectangles:
// the speed positions the system definitions place, the minus and plus buttons the parameter
// file gives sliders, and the per-control options of CFG_OM.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// CFG_OM's other two options for control `n`: the mark picture ("CFG_OMb", 1..10) shown on
// the control while it shows lit, and the one ("CFG_OMc") while it does not; 0 none.
struct ControlMarks {
  int32_t lit = 0, dark = 0;
};
ControlMarks control_marks(const Engine& engine, int n);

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
// VOLUME_KNOB: 0, sliders show the knob picture; s > 0, they show the lit page as a bar
// growing in steps of s pixels.
int32_t volume_bar_step(const Engine& engine);
// The bar's width for `value` over a slider `width` wide: whole steps, at least a pixel above
// 0.
int32_t volume_bar_width(int32_t value, int32_t width, int32_t step);

// TW_SAMPLE_TYPE, -1 when the system definitions do not set it: 1 shows the sample area lit at
// the window's opacity, 2 and above nothing, 0 the sample text in the window.
int32_t text_sample_style(const Engine& engine);

// The test voices VOL_TEST_CV lists (its name and up to nine more), played in turn; empty
// without the key.
std::vector<std::string> test_voices(const Engine& engine);
// The level VOL_SET gives sound channel `n` (0 meaning 255), which the reset puts back; -1
// when the channel has none or the game keeps the old sound layout.
int32_t channel_maximum(const Engine& engine, int n);

}  // namespace zefr::config
