/*
 * Keeps the message window's numbered quick buttons: button n lives at window.buttons[n - 1].
 * shown_with decides whether a button is on the bar at all, and usable decides whether it may be
 * hovered or pressed. update_button_hover stores the hovered number in window.hovered and then
 * recomputes every state. step_button_zoom grows and shrinks the zoom from that same number, and
 * draw_button_bar draws from the states and zooms. For the drawing to match the pointer, the hover
 * has to be updated before the bar is drawn.
 */
#include "text/button_bar.h"

#include <algorithm>

#include "sound/sound.h"
#include "text/window_fade.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

constexpr int kButtonSkip = 1;
constexpr int kButtonAuto = 4;
constexpr int kButtonTitle = 11;
constexpr int kZoomGrow = 10;
constexpr int kZoomShrink = 5;
constexpr int kDimAlpha = 128;
constexpr int kSoundHover = 4;
constexpr int kSoundQuickAction = 9;

const QuickButton& button(const Engine& e, int n) {
  return e.window.buttons[size_t(n - 1)];
}
QuickButton& button(Engine& e, int n) {
  return e.window.buttons[size_t(n - 1)];
}

bool saving_buttons(int n) {
  return n >= 5 && n <= 8;
}

struct Place {
  int x, y;
};

// Top-left of button n in game-screen pixels.
Place button_place(const Engine& e, const WindowParams& p, int n) {
  // With buttons_on_screen set, the parameters are absolute positions. Otherwise they are offsets
  // from the window position held in the system values.
  const int ox = p.buttons_on_screen ? 0 : sv(e, kWindowX);
  const int oy = p.buttons_on_screen ? 0 : sv(e, kWindowY);
  return {ox + p.button_x[size_t(n - 1)], oy + p.button_y[size_t(n - 1)]};
}

bool placed(const WindowParams& p, int n) {
  // A button at (0, 0) counts as having no place and is never shown.
  return p.button_x[size_t(n - 1)] != 0 || p.button_y[size_t(n - 1)] != 0;
}

// The hover is refused where the button's action could not run now.
bool usable(const Engine& e, int n) {
  // While forced auto runs, no button is usable.
  if (sv(e, kForcedAuto) != 0) return false;
  const int32_t restriction = sv(e, kSaveRestriction), play = sv(e, kPlayState);
  switch (n) {
    case kButtonSkip:
      return gv(e, kSkipRule) >= 2 || sv(e, kLineRead) != 0;
    case 5:
    case 7:
      // Buttons 5 and 7 need play state 1 and any restriction but 2. Buttons 6 and 8 also need the
      // restriction at 0 or below.
      return restriction != 2 && play == 1;
    case 6:
    case 8:
      return restriction <= 0 && play == 1;
    default:
      return true;
  }
}

bool shown_with(const Engine& e, const WindowParams& p, int n) {
  if (button(e, n).state == kButtonAbsent || !placed(p, n)) return false;
  const int32_t play = sv(e, kPlayState);
  // In play state 2, buttons 5 to 8 are hidden unless the game asks for them to be dimmed instead.
  if (play == 2 && saving_buttons(n)) return p.dim_unsaveable;
  if (play == 1 && n == kButtonTitle) return false;
  return true;
}

int picture_for(const QuickButton& b, int state) {
  // States beyond 2 use picture 2. A state whose picture is not loaded uses picture 0.
  const int wanted = std::clamp(state, 0, 2);
  return b.pictures[size_t(wanted)].loaded() ? b.pictures[size_t(wanted)].drawable
                                             : b.pictures[0].drawable;
}

void draw_zoomed(Engine& e, const QuickButton& b, Place at, int drawable) {
  // The zoom is a percentage kept centred on the button. A 40-pixel button at zoom 10 becomes 44
  // pixels wide, drawn from x - 2 to x + 42.
  const int w = b.width * (100 + b.zoom) / 100, h = b.height * (100 + b.zoom) / 100;
  const int cx = at.x + b.width / 2, cy = at.y + b.height / 2;
  e.kit.draw_stretched(drawable, cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h, true);
}

}  // namespace

void init_button_look(Engine& e) {
  const WindowParams p = window_params(e.params);
  QuickButtonLook& look = e.window.look;
  look.hover_pictures = p.hover_pictures;
  look.zoom_max = p.zoom_max;
}

bool button_shown(const Engine& e, int n) {
  if (n < 1 || n > kQuickButtonCount) return false;
  return shown_with(e, window_params(e.params), n);
}

bool button_dimmed(const Engine& e, int n) {
  return (sv(e, kPlayState) == 2 && saving_buttons(n)) || !usable(e, n);
}

int button_under(const Engine& e, int x, int y) {
  const WindowParams p = window_params(e.params);
  // Buttons are tested in number order and the lowest-numbered hit wins. The right and bottom
  // edges are outside.
  for (int n = 1; n <= kQuickButtonCount; ++n) {
    if (!shown_with(e, p, n)) continue;
    const QuickButton& b = button(e, n);
    const Place at = button_place(e, p, n);
    if (x >= at.x && y >= at.y && x < at.x + b.width && y < at.y + b.height) return n;
  }
  return 0;
}

int button_at(const Engine& e, int x, int y) {
  const int n = button_under(e, x, y);
  return n != 0 && usable(e, n) ? n : 0;
}

void refresh_button_states(Engine& e) {
  for (int n = 1; n <= kQuickButtonCount; ++n) {
    QuickButton& b = button(e, n);
    if (b.state == kButtonAbsent) continue;
    const bool active = (n == kButtonSkip && e.modes.skip_mode != 0) ||
                        (n == kButtonAuto && e.modes.auto_mode != 0);
    // An active skip or auto button stays pressed even under the pointer. Every other button is
    // hovered or normal, and this also clears a pressed state left by press_button.
    b.state = active ? kButtonPressed : n == e.window.hovered ? kButtonHover : kButtonNormal;
  }
}

void update_button_hover(Engine& e) {
  const bool open = window_drawn(e) && e.modes.overlay == kOverlayNone;
  // With the window hidden or a system screen open, nothing is hovered. Clearing the hover here
  // also lets zooms shrink back.
  const int now = open ? button_at(e, e.input.mouse_x, e.input.mouse_y) : 0;
  if (now != 0 && now != e.window.hovered) play_interface_sound(e, e.sound, kSoundHover);
  e.window.hovered = now;
  refresh_button_states(e);
}

bool button_bar_accepts_press(const Engine& e) {
  const Modes& m = e.modes;
  return sv(e, kWindowShown) != 0 && m.scene >= kSceneScript && m.scene <= kSceneClickMap &&
         m.busy != 1 && m.overlay == kOverlayNone && m.object_mode == 0 && m.confirmation_open == 0;
}

int press_button(Engine& e) {
  if (!button_bar_accepts_press(e)) return 0;
  const int n = button_at(e, e.input.mouse_x, e.input.mouse_y);
  if (n == 0) return 0;
  play_interface_sound(e, e.sound, kSoundQuickAction);
  button(e, n).state = kButtonPressed;
  return n;
}

void step_button_zoom(Engine& e) {
  const int max = e.window.look.zoom_max;
  if (max == 0) return;
  for (int n = 1; n <= kQuickButtonCount; ++n) {
    QuickButton& b = button(e, n);
    // With maximum 30, a hovered button reaches full size in 3 frames and needs 6 frames to shrink
    // back to 0.
    b.zoom = n == e.window.hovered ? std::min(b.zoom + kZoomGrow, max)
                                   : std::max(b.zoom - kZoomShrink, 0);
  }
}

void draw_button_bar(Engine& e, int alpha) {
  const WindowParams p = window_params(e.params);
  const QuickButtonLook& look = e.window.look;
  auto on_screen = [&](int n) {
    const Place at = button_place(e, p, n);
    return Place{at.x + e.input.display_origin_x, at.y + e.input.display_origin_y};
  };
  for (int n = 1; n <= kQuickButtonCount; ++n) {
    if (!shown_with(e, p, n)) continue;
    const QuickButton& b = button(e, n);
    const Place at = on_screen(n);
    // The dim is half the bar's alpha: 255 gives 128, and 200 gives 200 * 128 / 255 = 100.
    e.kit.set_blend(BlendMode::Alpha, button_dimmed(e, n) ? alpha * kDimAlpha / 255 : alpha);
    // The overlay style shows a hover by the overlay picture, drawn after the buttons.
    const bool shows_hover = look.hover_pictures || b.state == kButtonPressed;
    const int drawable = picture_for(b, shows_hover ? b.state : kButtonNormal);
    if (look.zoom_max != 0 && b.zoom > 0)
      draw_zoomed(e, b, at, drawable);
    else if (look.hover_pictures && b.state == kButtonHover)
      e.kit.draw(drawable, at.x + look.hover_x, at.y + look.hover_y, true);
    else
      e.kit.draw(drawable, at.x, at.y, true);
  }
  const int hovered = e.window.hovered;
  // The overlay is drawn only in the overlay style, and only for a hovered button still on the
  // bar. Button 2 uses its own overlay when one is loaded.
  if (look.hover_pictures || hovered == 0 || !shown_with(e, p, hovered)) return;
  const SkinPicture& overlay = hovered == 2 && e.window.hover_overlay_2.loaded()
                                   ? e.window.hover_overlay_2
                                   : e.window.hover_overlay;
  if (!overlay.loaded()) return;
  const Place at = on_screen(hovered);
  e.kit.set_blend(BlendMode::Alpha, alpha);
  e.kit.draw(overlay.drawable, at.x + look.hover_x, at.y + look.hover_y, true);
}

}  // namespace zefr
