// The configuration screen's record: which control the pointer is over, the slider being
// dragged, the lockout after a display-mode change, and what the screen found when it opened
// so that cancelling puts it back. The settings themselves are the G variables.
#pragma once

#include <array>
#include <cstdint>

#include "platform/image.h"

namespace zefr {

inline constexpr int kConfigControls = 300;
inline constexpr int kPlayerSettings = 100;  // G0..G99

enum ConfigPicture : int32_t {
  kCfgPicPage = 0,     // the page
  kCfgPicLit = 1,      // the page with every control lit
  kCfgPicKnob = 2,     // a slider's knob
  kCfgPicHovered = 3,  // every control under the pointer; the lit page at half alpha without it
  kCfgPicCount = 4,
};

struct ConfigScreen {
  int32_t hovered = 0;  // 0 none, else the control's number + 1
  int32_t part = 0;     // 0 the body, 1 a slider's minus button, 2 its plus button
  int32_t lockout = 0;  // frames during which hover and clicks are ignored
  bool dragging = false;
  std::array<int32_t, kPlayerSettings> saved{};  // G0..G99 as they were at opening
  int32_t saved_display_mode = 0;
  std::array<Image, kCfgPicCount> pictures;
  std::array<int32_t, kCfgPicCount> drawables{-1, -1, -1, -1};
};

}  // namespace zefr
