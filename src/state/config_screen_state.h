// The configuration screen's record: which control the pointer is over, the slider being
// dragged, the lockout after a display-mode change, the page shown, the font chooser, and what
// the screen found when it opened so that cancelling puts it back. The settings themselves are
// the G variables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace zefr {

inline constexpr int kConfigControls = 300;
inline constexpr int kPlayerSettings = 100;  // G0..G99
inline constexpr int kConfigMarks = 10;      // mark pictures "CFG_OM1".."CFG_OM10"

enum ConfigPicture : int32_t {
  kCfgPicPage = 0,     // the page
  kCfgPicLit = 1,      // the page with every control lit
  kCfgPicKnob = 2,     // a slider's knob
  kCfgPicHovered = 3,  // every control under the pointer; the lit page at half alpha without it
  kCfgPicSample = 4,   // the text sample's background, optional
  kCfgPicMark = 5,     // the first of the ten mark pictures, each optional
  kCfgPicCount = kCfgPicMark + kConfigMarks,
};

enum ConfigPage : int32_t { kCfgMainPage = 0, kCfgVoicePage = 1 };

// The panel listing the installed fonts for the message font. `hovered` and `chosen` index the
// installed list (-1 none); `hovered_item` is a header item under the pointer (0 none).
struct FontChooser {
  bool open = false;
  int32_t page = 0;
  int32_t hovered = -1;
  int32_t hovered_item = 0;
  int32_t chosen = -1;
  bool bold = false;
  // The font settings at opening, which a right click puts back.
  int32_t saved_bold = 0, saved_adj = 0, saved_y_adj = 0;
  Image canvas;
  int32_t drawable = -1;
};

struct ConfigScreen {
  int32_t hovered = 0;  // 0 none, else the control's number + 1
  int32_t part = 0;     // 0 the body, 1 a slider's minus button, 2 its plus button
  int32_t lockout = 0;  // frames during which hover and clicks are ignored
  bool dragging = false;
  int32_t page = kCfgMainPage;
  int32_t test_voice_turn = 0;  // the next of the listed test voices; runs on across openings
  std::array<int32_t, kPlayerSettings> saved{};  // G0..G99 as they were at opening
  int32_t saved_display_mode = 0;
  // The game's own loop sound and background voice, which the sound tests replace.
  std::string saved_loop;
  std::string saved_background;
  std::array<Image, kCfgPicCount> pictures;
  std::array<int32_t, kCfgPicCount> drawables = [] {
    std::array<int32_t, kCfgPicCount> none{};
    none.fill(-1);
    return none;
  }();
  FontChooser font_chooser;
};

}  // namespace zefr
