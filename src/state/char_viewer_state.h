// The character viewer's record: a gallery page where the player poses the game's characters
// (a character, one of its bodies, one of its faces) over a chosen background, one at a time
// or three side by side, with a message window whose text comes from a file beside the game.
// Lives from the page's opening to its leaving.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

// A name shown in a row and what it stands for: a background picture, a sprite-name prefix or
// a body's or face's code.
struct ViewerEntry {
  std::string name, value;
};

struct ViewerCharacter {
  ViewerEntry entry;  // name and sprite-name prefix
  std::vector<ViewerEntry> bodies, faces;
};

struct ViewerChoice {
  int32_t character = 0, body = 0, face = 0;
};

// The page's layout keys.
struct ViewerLayout {
  bool axis_mode = false;
  std::array<int32_t, 6> axis_buttons{};  // x left, x centre, x right, y, width, height
  std::array<int32_t, 2> panel{};
  int32_t text_offset = 0;
  Pixel dark{};
  bool scroll_mode = false;
  std::array<int32_t, 4> fixed{};  // character, body, face, background; 0 the player's
  std::array<int32_t, 4> text_window{-1, 0, 0, 0};
  std::array<int32_t, 4> exit{}, hide{}, help{};
  std::array<int32_t, 4> sel_x{};  // left arrow x, item x, right arrow x, arrow width
  std::array<int32_t, 5> sel_y{};  // rows 0..3, row height
};

enum ViewerPicture : int32_t {
  kViewLeft,
  kViewLeftOn,
  kViewRight,
  kViewRightOn,
  kViewItem,
  kViewItemOn,
  kViewHide,
  kViewHideOn,
  kViewBack,
  kViewBackOn,
  kViewPanel,
  kViewAxisL,
  kViewAxisC,
  kViewAxisR,
  kViewAxisLOn,
  kViewAxisCOn,
  kViewAxisROn,
  kViewText,
  kViewTextOn,
  kViewTextOnm,
  kViewWindow,
  kViewWindowTop,
  kViewHelp,
  kViewHelpOn,
  kViewDark,
  kViewPictureCount,
};

struct ViewerPictureSlot {
  Image image;
  int32_t drawable = -1;
};

struct CharViewer {
  bool open = false;
  ViewerLayout layout;
  std::vector<ViewerEntry> backgrounds;
  std::vector<ViewerCharacter> characters;
  int32_t current_axis = 0;  // 0 single mode; 1 left, 2 centre, 3 right
  std::array<ViewerChoice, 4> choices{};
  int32_t background = 0;
  bool ui_hidden = false;
  int32_t fade = 0;  // 0..100, follows ui_hidden
  bool text_window = false;
  int32_t scroll = 0;  // the character's y in scroll mode
  int32_t picture_height = 0;
  int32_t drag = 0;  // 0 idle, 5 pressed in the middle, 6 dragging
  int32_t press_y = 0;
  int32_t hovered = 0;
  std::array<ViewerPictureSlot, kViewPictureCount> pictures;
  std::array<ViewerPictureSlot, 4> rows;  // the texts of rows 0..3
  ViewerPictureSlot name;                 // the text window's speaker name
  std::time_t message_stamp = 0;          // the message file's time when last read
  std::vector<std::string> message_lines;
  std::map<uint32_t, Image> glyphs;  // glyphs by size << 16 | Shift-JIS code
};

}  // namespace zefr
