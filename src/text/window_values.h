// The system values (S bank) and player settings (G bank) the window skin reads and writes.
#pragma once

#include <cstdint>

#include "state/engine.h"

namespace zefr::winval {

enum : int {
  kSaveRestriction = 0,  // S0
  kPlayState = 1,        // S1
  kSkipActive = 8,       // S8 mirrors skip mode
  kWindowShown = 14,     // S14
  kForcedAuto = 20,      // S20
  kMarkX = 182,          // click-wait mark in layouts 1 and 2, relative to the window
  kMarkY = 183,
  kWindowX = 184,
  kWindowY = 185,
  kTextX = 186,  // text area offset inside the window
  kTextY = 187,
  kTextW = 188,
  kTextH = 189,
  kLineLength = 190,
  kLines = 191,
  kColumnPitch = 192,
  kLinePitch = 193,
  kPlateX = 194,  // name plate offset from the window
  kPlateY = 195,
  kLayout = 803,  // 0 standard, 1 full-screen text, 2 custom; -1 before the first selection
  kLineRead = 809,
};

enum : int {
  kRecolourBlue = 46,   // G46..G48: the window colour's blue, green, red (the order of the
  kRecolourGreen = 47,  // parameter file's default bytes, red first, and of the screen's
  kRecolourRed = 48,    // sliders 84..86)
  kRecolour = 49,       // G49: recolour the window frame
  kSkipRule = 65,       // G65
  kAutoSpeed = 69,      // G69
  kFullScreenBacklog = 56,
};

inline int32_t& sv(Engine& e, int n) {
  return e.vars.s[size_t(n)];
}
inline int32_t sv(const Engine& e, int n) {
  return e.vars.s[size_t(n)];
}
inline int32_t gv(const Engine& e, int n) {
  return e.vars.g[size_t(n)];
}

}  // namespace zefr::winval
