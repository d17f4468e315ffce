// The system menus and the confirmation panel: the pop-up menu on right click, the menu bar
// along the top edge in full screen, the side menu, the yes/no panel with its kinds, the
// quick-save notice and the player-name entry.
//
// What a menu or the panel decides is handed back as an action for the caller to carry out
// (the quick actions, the screens, the return to the title live above this floor).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// --- what the player chose ------------------------------------------------------------
enum class MenuAction {
  kNone,
  kQuickAction,   // value: the quick action's number
  kPanel,         // value: the panel kind to open
  kSaveScreen,    // compose one frame without the menu first
  kLoadScreen,
  kConfig,
  kDisplayMode,   // value: 0 windowed, 1 full screen, 2 maximised
  kStandardSize,  // window scale back to 1.0
  kQuickSave,     // compose one frame without the menu first, then quick action 5
  kLeaveGallery,  // leave the gallery for the title, then end a scene replay
  kEndPictureView,
};

struct MenuChoice {
  MenuAction action = MenuAction::kNone;
  int value = 0;
};

// --- the system definitions -------------------------------------------------------------
// The panel messages set to their defaults.
void set_default_messages(SystemMenus& menus);
// Lines of "_sys_mes": the panel messages by key, CONFIRM_GRA's three numbers.
void read_panel_messages(SystemMenus& menus, std::span<const std::string> lines);
// Lines of "_system" that the menus use: the side menu's hot area, place and buttons.
void read_side_menu(SideMenuLayout& side, std::span<const std::string> lines);
// The message of a panel kind, converted for drawing with the message font.
std::string panel_message_for_drawing(const SystemMenus& menus, int kind);

// --- which items a menu offers -----------------------------------------------------------
// Pop-up rows (4, or 6 with a quick-save page), bar items (7), side buttons (20).
std::array<bool, kMenuItems> popup_items(const Engine& e, int rows);
std::array<bool, kMenuItems> bar_items(const Engine& e);
std::array<bool, kSideButtons> side_buttons(const Engine& e);
int popup_rows(const Engine& e);

// --- the menus ---------------------------------------------------------------------------
// A press while no panel is open: a right click opens the pop-up (or the function the player
// chose for it); a press on an open menu closes it and may choose an item. True when the
// press was taken.
bool menu_press(Engine& e, int buttons, MenuChoice& choice);
// A release on the side menu runs its pressed button. True when taken.
bool menu_release(Engine& e, int buttons, MenuChoice& choice);
// Opens the top bar or the side menu under the pointer and follows the hovered item.
void menu_hover(Engine& e);
void close_menu(Engine& e);
// Draws the open menu over the frame.
void draw_menu(Engine& e);

// --- the confirmation panel -----------------------------------------------------------------
// Opens the panel of `kind`. `message` replaces the kind's own message when not empty;
// `name_index` is the player name a name entry edits. Nothing happens while a movie plays.
void open_panel(Engine& e, int kind, std::string_view message = {}, int name_index = 0);
// The panel's answer to a press: the kind whose yes was chosen, or 0.
int panel_press(Engine& e, int buttons);
void panel_hover(Engine& e);
// Runs the panel's frame (opening, blinking, the notice's fade, the name entry) and draws it.
void draw_panel(Engine& e);
void close_panel(Engine& e);
// The return to the title has started: the panel stays until it ends.
void panel_returning_to_title(Engine& e);

// Names: S6 and the settings store's NAME1..NAME4 follow the four player names.
void save_player_names(Engine& e);

// --- display modes ---------------------------------------------------------------------------
enum DisplayModeValue : int { kDisplayWindowed = 0, kDisplayFullScreen = 1, kDisplayMaximised = 2 };
// Switches to display mode `mode` and remembers it: 0, or 1 when the display refuses it (full
// screen then falls back to the window).
int set_display_mode(Engine& e, int mode);

// --- the system definitions at start-up -------------------------------------------------------
// Reads "_sys_mes" and "_system"; a side menu, when they define one, turns the window menu off.
void read_system_definitions(Engine& e);

// --- the window menu -----------------------------------------------------------------------
// Builds the window menu's items for the display mode and the play state.
void build_window_menu(Engine& e, bool with_items);
// Enables the window menu's items for state `t` (0 or 4 normal, 1 no saving, 2 no saving or
// loading, 3 everything off) and the open overlay.
void set_window_menu_state(Engine& e, int t);

}  // namespace zefr
