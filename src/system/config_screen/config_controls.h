// The configuration screen's numbered controls: what each number does to the player settings
// (the G variables), when it shows lit, and what else must follow the change. One table of
// ranges holds every fixed meaning; the screen looks a control up and applies it.
#pragma once

#include <cstdint>
#include <span>

#include "script/vars.h"

namespace zefr::config {

enum class Kind {
  kRadio,    // setting + (n - first) / group takes the value (n - first) % group
  kToggle,   // setting + (n - first) switches between 0 and 1
  kBit,      // bit (n - first) of the setting switches
  kPair,     // bit (n - first) / 2 of the setting: the even control clears it, the odd sets it
  kSlider,   // setting + step x (n - first), 0..255
  kStep,     // the same, raised (step > 0) or lowered by 16
  kDisplay,  // display mode n - first
  kAction,   // a button or a test: the screen carries it out
};

// What follows a change.
enum Follow : int {
  kNothing = 0,
  kSoundLevels = 1,
  kWindowColour = 2,
  kWindowOpacity = 4,
  kLockout = 8,
};

// When a switch shows lit.
enum class Lit { kSet, kClear, kSoundField };

struct Range {
  int first, last;
  Kind kind;
  int setting;  // the first G variable, or the action's number for kAction
  int group = 0;
  int step = 1;
  int follow = kNothing;
  Lit lit = Lit::kSet;
};

// The range holding control `n`, or null when the number has no meaning.
const Range* control_range(int n);

// Buttons and tests the screen carries out itself (Range::setting of kAction rows).
enum Action : int {
  kActVoiceTest = 28,
  kActFontChooser = 30,
  kActApply = 64,
  kActCancel = 65,
  kActReset = 66,
  kActApplyTitle = 67,
  kActApplyExit = 68,
  kActApplySave = 69,
  kActApplyLoad = 70,
  kActTextSample = 82,
  kActEffectTest = 87,
  kActLoopTest = 88,
  kActVoicePage = 89,
  kActFilterTest = 132,  // 132..163
  kActOpaqueOff = 237,
  kActSoundTests = 270,  // 270..274
  kActPreset = 275,
};

// The slider's value for the pointer at x over x1..x2 with a knob `knob` wide: 0 within half
// a knob of the left, 255 within half a knob (at least the last pixel) of the right,
// proportional between.
int slider_value(int x, int x1, int x2, int knob);

// Applies a click on control `n` (not an action) to the settings; `display_mode` is the mode
// now. Returns the new display mode for kDisplay, else -1.
int apply_control(Vars& vars, int n);

// Whether control `n` shows lit under the settings now. `sound_field` is the parameter file's
// sound-switch field; `display_mode` the display mode now.
bool control_lit(const Vars& vars, int n, int display_mode, int sound_field);
// The value a slider shows, -1 when `n` is no slider.
int slider_setting(const Vars& vars, int n);

}  // namespace zefr::config
