// The pointer over the viewer: the rows' arrows, the axis buttons, the text-window toggle,
// HIDE, and in scroll mode the top and bottom bands, the drag and the wheel.
#include <cstdlib>

#include "extras/char_viewer/char_viewer.h"
#include "extras/char_viewer/viewer_parts.h"
#include "extras/char_viewer/viewer_steps.h"
#include "platform/input.h"

namespace zefr {

using namespace viewer;

namespace {

// Codes handled directly by the click, outside `act`'s range; the exit code 53 is not handled in
// this file.
constexpr int kHideCode = 56, kHelpCode = 61;
// Pixels the pointer may move up or down after a press before the press becomes a drag.
constexpr int kDragSlack = 5;

int screen_h(const Engine& e) {
  return e.params.screen_height;
}

void act(Engine& e, int code) {
  CharViewer& v = e.char_viewer;
  const auto composes = [&e] { return compose(e); };
  // Codes 120..125 are the arrows of rows 0..2. The row is offset / 2, and an even offset steps -1
  // (left) while an odd one steps +1. For example, 123 gives row 1 (body) with +1.
  if (code >= kCodeRowLeft && code < kCodeRowLeft + 6) {
    const int row = (code - kCodeRowLeft) / 2;
    step_row(v, row, (code - kCodeRowLeft) % 2 == 0 ? -1 : 1, composes);
  } else if (code == kCodeRowLeft + 6 || code == kCodeRowRight + 6) {
    // Codes 126 and 127 are the background row's arrows: the index moves, then row 3 and the
    // picture are redrawn.
    step_background(v, code == kCodeRowLeft + 6 ? -1 : 1);
    show_background(e);
  } else if (code >= kCodeAxis && code < kCodeAxis + 3) {
    v.current_axis = code - kCodeAxis + 1;
    // The return value is ignored: if the new axis cannot be composed, the previous line-up stays
    // on the screen.
    compose(e);
  } else if (code == kCodeTextWindow) {
    v.text_window = !v.text_window;
  } else if (code == kCodeScrollTop) {
    v.scroll = 0;
  } else if (code == kCodeScrollBottom) {
    // This is negative when the picture is taller than the screen, which puts the picture's bottom
    // edge at the screen's bottom.
    v.scroll = screen_h(e) - v.picture_height;
  } else if (code == kCodeScrollDrag) {
    // Only the press is recorded here; `char_viewer_pointer` turns it into a moving drag once the
    // slack is passed.
    v.drag = kDragPressed;
    v.press_y = e.input.mouse_y;
  }
}

}  // namespace

bool char_viewer_buttons_live(const Engine& e) {
  const CharViewer& v = e.char_viewer;
  return !(v.ui_hidden && v.layout.scroll_mode);
}

int char_viewer_hit(const Engine& e, int x, int y) {
  return e.char_viewer.open ? hit_test(e.char_viewer, x, y, screen_h(e)) : 0;
}

void char_viewer_hover(Engine& e, int code) {
  e.char_viewer.hovered = code;
}

// While a press or drag is held in scroll mode, it claims the pointer even before the slack is
// passed. The scroll follows only in the moving state.
bool char_viewer_pointer(Engine& e) {
  CharViewer& v = e.char_viewer;
  if (!v.open || !v.layout.scroll_mode || v.drag == 0) return false;
  const int y = e.input.mouse_y;
  if (v.drag == kDragPressed && std::abs(y - v.press_y) > kDragSlack) v.drag = kDragMoving;
  if (v.drag == kDragMoving) v.scroll = drag_scroll(y, screen_h(e), v.picture_height);
  return true;
}

bool char_viewer_click(Engine& e, int code, int buttons) {
  CharViewer& v = e.char_viewer;
  if (!v.open) return false;
  const bool right = (buttons & kMouseRight) != 0;
  // While hidden, a right click, or any click outside scroll mode, only brings the controls back.
  // In scroll mode a left click still reaches the drag zone.
  if (v.ui_hidden && (right || !v.layout.scroll_mode)) {
    v.ui_hidden = false;
    return true;
  }
  if (right) return false;
  // A click without the left button is claimed but does nothing.
  if ((buttons & kMouseLeft) == 0) return true;
  // The range includes 133 and 134, which `act` ignores; they are still claimed.
  if (code >= kCodeRowLeft && code <= kCodeScrollDrag) {
    act(e, code);
    return true;
  }
  if (code == kHideCode) {
    v.ui_hidden = true;
    return true;
  }
  // Help is claimed with no action here; any other code is left to the caller.
  return code == kHelpCode;
}

void char_viewer_release(Engine& e) {
  e.char_viewer.drag = 0;
}

void char_viewer_wheel(Engine& e, int wheel) {
  CharViewer& v = e.char_viewer;
  if (v.open && v.layout.scroll_mode)
    v.scroll = wheel_scroll(v.scroll, wheel, screen_h(e), v.picture_height);
}

}  // namespace zefr
