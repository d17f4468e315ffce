// The record of the two backlog forms: the rewind, which steps the message window back through
// the recorded pages and puts the present back at the end, and the backlog screen, a scrolling
// list of every recorded page. The history itself is the message display's (BacklogHistory).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline constexpr int kRewindSprites = 5;

// What the rewind replaces while it shows old pages, put back when it closes.
struct RewindSaved {
  int32_t sprite_count = 0;
  std::array<std::string, kRewindSprites> sprites;
  std::string background;
  std::string overlay;
  std::string face;
  std::array<int32_t, 12> zoom{};  // the background's zoom values (mode, zoom, centre, ...)
  int32_t sprite_transition = 0;
  // The present page, so the window shows it again as it was.
  std::vector<std::string> lines;
  int32_t colour = 0;  // of its text
  std::string speaker;
  std::string page_voices;
  int32_t plate_state = 0;
  std::string plate_name;
};

struct Rewind {
  int32_t position = 0;  // pages back from the newest recorded, 1 = the newest
  RewindSaved saved;
};

// One line of the backlog screen: a speaker line (name and voices), a line of text, or blank.
struct BacklogLine {
  std::string text;
  std::string voices;  // speaker lines: the page's voices, comma-separated
  bool speaker = false;
};

inline constexpr int kBacklogRowsMax = 20;

enum BacklogHover : int32_t {
  kBacklogHoverNone = 0,
  kBacklogHoverUp = 1,
  kBacklogHoverDown = 2,
  kBacklogHoverBar = 3,
  kBacklogHoverExit = 4,
  kBacklogHoverVoice = 10,  // + row
};

struct BacklogScreen {
  std::vector<BacklogLine> lines;  // built when the screen opens
  int32_t position = 1;            // lines from the newest end, 1 = the newest at the bottom
  int32_t visible_rows = 0;
  std::array<std::string, kBacklogRowsMax> row_voices;
  int32_t hovered = kBacklogHoverNone;
  bool dragging = false;
  int32_t knob_offset = 0;
  Image canvas;  // the visible rows' text
  int canvas_drawable = -1;
  Image backdrop;  // the dark fill or "sys_bl_base"
  int backdrop_drawable = -1;
  Image highlight;  // "sys_bl_om" over the hovered button, when the game asks for it
  int highlight_drawable = -1;
  // From the system definitions.
  bool highlight_buttons = false;
  std::array<int32_t, 4> exit{};  // left, top, right, bottom
};

struct BacklogState {
  Rewind rewind;
  BacklogScreen screen;
};

}  // namespace zefr
