// Where the backlog screen's parts go: values of the game parameter file and the skin's
// scroll-bar pictures, read on demand.
#pragma once

#include "state/engine.h"

namespace zefr::backlog {

// The skin's scroll-bar parts, in the order the window skin loads them.
enum Part : int {
  kBar = 0,
  kKnob = 1,
  kUp = 2,
  kUpHovered = 3,
  kDown = 4,
  kDownHovered = 5,
  kMark = 6,
  kMarkHovered = 7,
  kExit = 8,
  kExitHovered = 9,
  kSeparator = 10,
};

struct Layout {
  int bar_x, bar_y;
  int knob_top, knob_range, knob_x;
  int up_y, down_y, buttons_x;
  int text_w, text_h, text_x, text_y;
  int line_height;
  int mark_x;
  int blank_lines;
};

inline Layout layout(const Engine& e) {
  const auto& p = e.params.param;
  const int line_height = p[110] != 0 ? p[110] : 40;
  return {p[98],  p[99],  p[100], p[101], p[102],      p[103], p[104], p[105],
          p[106], p[107], p[108], p[109], line_height, p[111], p[112]};
}

inline const SkinPicture& part(const Engine& e, Part n) {
  return e.window.backlog_parts[size_t(n)];
}

// Lines past those the rows can show; the most the position can be is this + 1.
inline int overflow(const BacklogScreen& s) {
  return std::max(0, int(s.lines.size()) - s.visible_rows);
}

}  // namespace zefr::backlog
