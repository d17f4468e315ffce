// What the window skin reads from the game parameter file: the metrics of the standard and the
// full-screen layouts, the name plate, the quick buttons and the click-wait mark. Decoded from
// GameParams on demand; a pure function, so tests build it from plain parameter values.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_params.h"

namespace zefr {

// Text placement of one layout.
struct TextMetrics {
  int32_t offset_x = 0, offset_y = 0;  // text area inside the window
  int32_t area_w = 0, area_h = 0;
  int32_t line_length = 0;  // full-width characters
  int32_t lines = 0;
  int32_t font_size = 0;  // column pitch
  int32_t line_pitch = 0;
};

enum class AutoLevelSource : int32_t { Inverted = 0, Direct = 1, Table = 2 };

struct WindowParams {
  int32_t x = 0, y = 0;               // standard window position
  int32_t width = 0, height = 0;      // standard window size
  TextMetrics standard, full_screen;  // auto metrics already applied when asked for
  int32_t plate_x = 0, plate_y = 0;   // name plate offset from the window
  int32_t plate_w = 0, plate_h = 0;   // name plate size
  int32_t name_x = 0, name_y = 0;     // name text offset inside the plate
  bool name_plate_mode = false;       // the name text alone, without the plate picture
  bool centred_name = false;
  std::array<int32_t, 16> button_x{}, button_y{};
  bool buttons_on_screen = false;  // positions relative to the screen, not the window
  bool hover_pictures = false;     // quick-button style: hover pictures, else the overlay
  bool dim_unsaveable = false;     // with S1 = 2 buttons 5-8 drawn at alpha 128, not hidden
  AutoLevelSource auto_level = AutoLevelSource::Inverted;
  int32_t zoom_max = 0;          // hover zoom in percent; 0 none
  int32_t mark_frames = 1;       // click-wait mark: frames in its strip
  int32_t mark_step_frames = 1;  // frames per step
  bool mark_ping_pong = false;
  int32_t mark_x = 0, mark_y = 0;  // its fixed place in the standard layout
};

// Line length = area width / font size - 1, lines = (area height - 10) / line pitch; a zero
// size or pitch leaves that value as it was.
TextMetrics with_auto_metrics(TextMetrics m);

WindowParams window_params(const GameParams& params);

}  // namespace zefr
