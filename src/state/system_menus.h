// The system menus' record: the menu that is open (pop-up, top bar or side menu), the
// confirmation panel, the panel messages and the side menu's layout read from the system
// definitions. Written by the system menus only; the mode fields say whether a menu or the
// panel is open.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

enum MenuKind : int32_t { kMenuNone = 0, kMenuPopup = 1, kMenuTopBar = 2, kMenuSide = 3 };

// The confirmation panel's kinds.
enum PanelKind : int32_t {
  kPanelNone = 0,
  kPanelName = 1,        // player-name entry
  kPanelExit = 2,        // end the game
  kPanelTitle = 3,       // return to the title
  kPanelOverSave = 4,    // save over a used slot
  kPanelDelete = 5,      // delete a slot
  kPanelQuickSaved = 6,  // notice after a quick save: no buttons, fades out
  kPanelLoad = 7,        // load a slot
  kPanelEndReplay = 8,   // end the scene replay
  kPanelOverCopy = 9,    // copy over a used slot
  kPanelCantSave = 10,   // notice with one button: no saving on this page
};
inline constexpr int kPanelKinds = 11;

// The panel's messages by key of "_sys_mes"; the first eleven follow the panel kinds' keys.
enum PanelMessage : int32_t {
  kMsgSaved,
  kMsgExit,
  kMsgReplay,
  kMsgTitle,
  kMsgLoad,
  kMsgDelete,
  kMsgQuickLoad,
  kMsgQuickSaved,
  kMsgOverCopy,
  kMsgOverSave,
  kMsgChangeName,
  kMsgCantSave,
  kPanelMessageCount,
};

enum PanelPhase : int32_t {
  kPhaseWaiting = 0,
  kPhaseOpening = 1,  // grows open over six frames
  kPhaseChosen = 2,   // yes chosen: the button blinks for 20 frames
  kPhaseTitle = 3,    // the return to the title runs
};

inline constexpr int kSideButtons = 20;  // 17 have keys; the rest stay empty
inline constexpr int kMenuItems = 7;

struct MenuRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  bool empty() const { return x2 <= x1 || y2 <= y1; }
};

struct SideMenuLayout {
  MenuRect hot_area;  // x1 != 0 turns the side menu on
  int32_t x = 0, y = 0;
  std::array<MenuRect, kSideButtons> buttons{};  // relative to (x, y)
};

struct ConfirmationPanel {
  int32_t kind = kPanelNone;
  int32_t hovered = 0;  // 0 none, 1 yes, 2 no or the single button
  int32_t phase = kPhaseWaiting;
  int32_t counter = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t yes_x = 0, yes_y = 0, no_x = 0, no_y = 0;
  int32_t button_w = 0, button_h = 0;
  // Pictures: backdrop, panel, yes 1/2, no 1/2, single 1/2, and the message (text or picture).
  std::array<int32_t, 8> drawables{-1, -1, -1, -1, -1, -1, -1, -1};
  int32_t message = -1;
  bool picture_message = false;
  int32_t text_entry = -1;
  int32_t name_index = 0;
};

struct SystemMenus {
  std::array<std::string, kPanelMessageCount> messages{};  // as stored
  std::array<bool, kPanelMessageCount> message_gbk{};      // stored in GBK, else Shift-JIS
  int32_t picture_offset_x = 0, picture_offset_y = 0, picture_centred = 0;  // CONFIRM_GRA
  SideMenuLayout side;
  std::vector<std::string> system_lines;  // "_system" upper-cased, for the screens' layouts

  int32_t menu = kMenuNone;
  int32_t hovered = 0;
  int32_t pressed = 0;  // side button pressed, acted on at the release
  int32_t items = 0;    // pop-up rows
  std::array<bool, kMenuItems> enabled{};
  std::array<bool, kSideButtons> side_enabled{};
  int32_t x = 0, y = 0;  // the pop-up's top-left
  int32_t slide = 0;     // side menu: slide-in frames left
  Image canvas;          // the open menu as drawn: rows and hover, or the side buttons' states
  int32_t canvas_drawable = -1;
  std::map<uint32_t, Image> glyphs;  // glyphs by size << 16 | Shift-JIS code

  ConfirmationPanel panel;

  int32_t window_menu_state = 0;  // 0 or 4 normal, 1 no saving, 2 nor loading, 3 all off
  bool game_started = false;      // SAVECTRL has run: the game has begun
};

}  // namespace zefr
