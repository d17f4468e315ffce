// One system menu at a time: what opens it, where its presses and releases go, its hover, its
// closing and its drawing.
#include "state/system_values.h"
#include "system/menus/menu_internal.h"

namespace zefr {
namespace {

constexpr int kWindowMenuAllOff = 3;

// What a right click opens instead of the pop-up, by the player's choice (G66) and, for
// choice 3, by the game's.
MenuChoice right_click_function(const Engine& e) {
  // G66 values other than 1 to 4 give an empty choice, which right_click reports as not handled.
  switch (e.vars.g[kGsRightClick]) {
    case 1:
      return {MenuAction::kQuickAction, 2};
    case 2:
      return {MenuAction::kQuickAction, 1};
    case 3: {
      // Choice 3 maps the game's function number 0, 1 or 2 to a quick action; any other number
      // gives an empty choice.
      constexpr int kByGame[] = {9, 16, 4};
      const int n = e.params.right_click_function;
      return n >= 0 && n <= 2 ? MenuChoice{MenuAction::kQuickAction, kByGame[n]} : MenuChoice{};
    }
    case 4:
      return {MenuAction::kQuickAction, 16};
    default:
      return {};
  }
}

bool right_click(Engine& e, MenuChoice& choice) {
  Modes& m = e.modes;
  // A right click during skip or auto only stops both, clearing the chosen and control skip flags
  // as well, and counts as handled.
  if (m.skip_mode != 0 || m.auto_mode != 0) {
    m.skip_mode = m.skip_chosen = m.control_skip = 0;
    m.auto_mode = 0;
    return true;
  }
  // Nothing opens while S1 is 0, in battle, or over any overlay; the click is then reported as not
  // handled.
  if (e.vars.s[kSvPlayState] == 0 || m.scene == kSceneBattle || m.overlay != kOverlayNone)
    return false;
  if (e.vars.g[kGsRightClick] != 0) {
    choice = right_click_function(e);
    return choice.action != MenuAction::kNone;
  }
  // A save restriction of 3 or more blocks only the pop-up; a G66 function above still runs.
  if (e.vars.s[kSvSaveRestriction] >= 3) return false;
  open_popup(e);
  return true;
}

}  // namespace

void menu_opens(Engine& e, int kind) {
  SystemMenus& m = e.system_menus;
  // A menu already open is closed first, freeing its canvas, before the new kind is set.
  close_menu(e);
  m.menu = kind;
  m.hovered = m.pressed = 0;
  e.modes.system_menu_state = kSystemMenuOpen;
  e.vars.s[kSvSkipActive] = 0;
  set_window_menu_state(e, kWindowMenuAllOff);
}

void set_menu_canvas(Engine& e, Image canvas) {
  SystemMenus& m = e.system_menus;
  // The old drawable is freed before the canvas is replaced; an empty image leaves the drawable at
  // -1, which is how close_menu discards it.
  if (m.canvas_drawable >= 0) e.kit.free_drawable(m.canvas_drawable);
  m.canvas = std::move(canvas);
  m.canvas_drawable = m.canvas.empty() ? -1 : e.kit.make_drawable(m.canvas);
}

bool menu_press(Engine& e, int buttons, MenuChoice& choice) {
  choice = {};
  switch (e.system_menus.menu) {
    case kMenuPopup:
      choice = popup_press(e, buttons);
      return true;
    case kMenuTopBar:
      choice = bar_press(e, buttons);
      return true;
    case kMenuSide:
      side_press(e, buttons);
      return true;
    default:
      // With no menu open, only a right press counts, and only when right_click handles it.
      return (buttons & kMouseRight) != 0 && right_click(e, choice);
  }
}

bool menu_release(Engine& e, int buttons, MenuChoice& choice) {
  choice = {};
  // Only the side menu acts on a release, and only for the left button; a release with no side
  // button pressed is still consumed.
  if (e.system_menus.menu != kMenuSide || (buttons & kMouseLeft) == 0) return false;
  if (e.system_menus.pressed == 0) return true;
  choice = side_release(e);
  return true;
}

void menu_hover(Engine& e) {
  const SystemMenus& m = e.system_menus;
  switch (m.menu) {
    case kMenuPopup:
      return popup_hover(e);
    case kMenuTopBar:
      return bar_hover(e);
    case kMenuSide:
      return side_hover(e);
    default:
      break;
  }
  // With a side hot area set (x1 nonzero), hovering can open only the side menu; otherwise the top
  // bar opens at the top edge, outside the windowed mode.
  if (m.side.hot_area.x1 != 0) {
    const int overlay = e.modes.overlay;
    // The side menu stays shut in title mode, while busy, or under the overlays from the full
    // backlog to save/load.
    const bool blocked = e.modes.title_mode == 1 ||
                         (overlay >= kOverlayBacklogFull && overlay <= kOverlaySaveLoad) ||
                         e.modes.busy != 0;
    if (!blocked && pointer_in_side_area(e)) open_side_menu(e);
  } else if (e.modes.display_mode != kDisplayWindowed && pointer_at_top(e)) {
    open_bar(e);
  }
}

void close_menu(Engine& e) {
  SystemMenus& m = e.system_menus;
  if (m.menu == kMenuNone) return;
  m.menu = kMenuNone;
  m.hovered = m.pressed = 0;
  set_menu_canvas(e, Image());
  e.modes.system_menu_state = 0;
  set_window_menu_state(e, 0);
}

void draw_menu(Engine& e) {
  SystemMenus& m = e.system_menus;
  switch (m.menu) {
    case kMenuPopup:
    case kMenuTopBar:
      // The pop-up and the bar draw their one canvas at the menu's position, shifted by the
      // display origin.
      e.kit.draw(m.canvas_drawable, e.input.display_origin_x + m.x,
                 e.input.display_origin_y + m.y, true);
      return;
    case kMenuSide:
      return draw_side_menu(e);
    default:
      return;
  }
}

}  // namespace zefr
