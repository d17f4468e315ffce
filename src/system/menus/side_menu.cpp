// The side menu: a panel of picture buttons that slides in when the pointer enters its hot
// area. Each button's state is its rectangle cut out of the picture of that state.
#include <algorithm>
#include <array>

#include "state/system_values.h"
#include "system/menus/menu_internal.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kSlideFrames = 8;
// Indexes the side-menu pictures in e.window.side_menu; each holds the whole menu in one button
// state.
enum SidePicture { kBase, kPressed, kDisabled, kHovered, kEnabled };

// Entry n − 1 is the choice of button n, as recorded in hovered and pressed.
constexpr std::array<MenuChoice, 17> kButtonChoices = {{
    {MenuAction::kNone, 0},
    {MenuAction::kPanel, kPanelExit},
    {MenuAction::kPanel, kPanelTitle},
    {MenuAction::kLeaveGallery, 0},
    {MenuAction::kEndPictureView, 0},
    {MenuAction::kSaveScreen, 0},
    {MenuAction::kLoadScreen, 0},
    {MenuAction::kQuickSave, 0},
    {MenuAction::kQuickAction, 6},
    {MenuAction::kQuickAction, 3},
    {MenuAction::kQuickAction, 4},
    {MenuAction::kQuickAction, 1},
    {MenuAction::kQuickAction, 9},
    {MenuAction::kDisplayMode, 0},
    {MenuAction::kDisplayMode, 1},
    {MenuAction::kDisplayMode, 2},
    {MenuAction::kStandardSize, 0},
}};

const SkinPicture& picture(const Engine& e, SidePicture which) {
  return e.window.side_menu[size_t(which)];
}

void copy_rect(const Image& from, const MenuRect& r, Image& to) {
  // Copying is clipped to both images and to non-negative coordinates.
  for (int y = std::max(0, r.y1); y < r.y2 && y < from.height && y < to.height; ++y)
    for (int x = std::max(0, r.x1); x < r.x2 && x < from.width && x < to.width; ++x)
      to.at(x, y) = from.at(x, y);
}

void draw_button(Engine& e, SidePicture which, int button, int x, int y) {
  const MenuRect& r = e.system_menus.side.buttons[size_t(button - 1)];
  // Draws the button's rectangle taken from the same place in the state's picture, over the
  // canvas.
  e.kit.draw_cut(picture(e, which).drawable, x + r.x1, y + r.y1, r.x1, r.y1, r.x2 - r.x1,
                 r.y2 - r.y1, true);
}

}  // namespace

bool pointer_in_side_area(const Engine& e) {
  return e.system_menus.side.hot_area.contains(e.input.mouse_x, e.input.mouse_y);
}

void open_side_menu(Engine& e) {
  SystemMenus& m = e.system_menus;
  finish_typing(e);
  menu_opens(e, kMenuSide);
  // Fast effects skip the slide.
  m.slide = e.vars.g[kGsFastEffects] != 0 ? 0 : kSlideFrames;
  m.side_enabled = side_buttons(e);
  Image canvas = picture(e, kBase).image;
  // The canvas is the base picture with each button's rectangle taken from the enabled or the
  // disabled picture.
  for (int b = 0; b < kSideButtons; ++b) {
    const SidePicture state = m.side_enabled[size_t(b)] ? kEnabled : kDisabled;
    copy_rect(picture(e, state).image, m.side.buttons[size_t(b)], canvas);
  }
  set_menu_canvas(e, std::move(canvas));
}

void side_hover(Engine& e) {
  SystemMenus& m = e.system_menus;
  // Hover is ignored until the slide ends.
  if (m.slide > 0) return;
  const int x = e.input.mouse_x - m.side.x, y = e.input.mouse_y - m.side.y;
  // Only a pointer above or left of the menu's origin closes it.
  if (x < 0 || y < 0) return close_menu(e);
  m.hovered = 0;
  for (int b = 0; b < kSideButtons; ++b) {
    if (!m.side.buttons[size_t(b)].contains(x, y)) continue;
    // A disabled button under the pointer leaves nothing lit and ends the search.
    if (m.side_enabled[size_t(b)]) m.hovered = b + 1;
    return;
  }
}

void side_press(Engine& e, int buttons) {
  // A left press only records the lit button; side_release carries it out.
  if ((buttons & kMouseLeft) != 0) e.system_menus.pressed = e.system_menus.hovered;
  if ((buttons & kMouseRight) != 0) close_menu(e);
}

MenuChoice side_release(Engine& e) {
  const int button = e.system_menus.pressed;
  close_menu(e);
  // A press away from any button (0) gives no choice.
  if (button < 1 || button > int(kButtonChoices.size())) return {};
  return kButtonChoices[size_t(button - 1)];
}

void draw_side_menu(Engine& e) {
  SystemMenus& m = e.system_menus;
  const int x = e.input.display_origin_x + m.side.x, y = e.input.display_origin_y + m.side.y;
  if (m.slide > 0) {
    // r counts 8 down to 1: alpha 320 − 40r runs 0, 40 … 255 (capped), while the canvas moves in
    // from the right by r/8 of its width.
    const int r = m.slide--;
    e.kit.set_blend(BlendMode::Alpha, std::min(255, 320 - 40 * r));
    e.kit.draw(m.canvas_drawable, x + m.canvas.width * r / kSlideFrames, y, true);
    e.kit.set_blend(BlendMode::None, 255);
    return;
  }
  e.kit.draw(m.canvas_drawable, x, y, true);
  // The pressed button's picture takes precedence over the hovered one.
  if (m.pressed != 0)
    draw_button(e, kPressed, m.pressed, x, y);
  else if (m.hovered != 0)
    draw_button(e, kHovered, m.hovered, x, y);
}

}  // namespace zefr
