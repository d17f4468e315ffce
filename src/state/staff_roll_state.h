// The staff roll's record: the lines scrolling up the screen, the two cross-fading
// backgrounds, and the pacing that asks the script for its next line. Lives from ROLLMODE with
// operands to the end of the closing fade.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/image.h"

namespace zefr {

// One line of the roll: its picture and where it stands; an unused place is a blank line.
struct RollLine {
  Image picture;
  int32_t drawable = -1;
  int32_t x = 0, y = 0;
  int32_t alpha = 0;  // 0..255
};

struct RollBackground {
  Image picture;
  int32_t drawable = -1;
  int32_t alpha = 0;  // 0..255
};

struct StaffRoll {
  int32_t centre_x = 0;     // horizontal centre of the lines
  int32_t interval = 0;     // ms between two lines
  int32_t line_height = 0;  // a line's canvas is this + 4 high
  std::vector<RollLine> ring;
  int32_t newest = 0;           // the ring place of the newest line
  int32_t accumulator = 0;      // tenths of a millisecond since the last line was asked for
  bool line_requested = false;  // the script runs until it hands over the next line
  std::array<RollBackground, 2> backgrounds;
  int32_t current = 0;               // the background fading in
  bool fast = false;                 // a click on a cleared game: many steps a frame
  bool paused = false;               // the lines stop moving up
  bool ending = false;               // the closing fade runs
  int32_t ending_frame = 0;          // the frame of the closing fade shown, 1..256
  std::map<uint32_t, Image> glyphs;  // line glyphs by size << 16 | Shift-JIS code
};

}  // namespace zefr
