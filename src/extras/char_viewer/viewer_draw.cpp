// Drawing the viewer each frame: the background, the characters (the axis characters moving
// out to their places as the controls fade), the message window, then the controls.
#include <algorithm>

#include "extras/char_viewer/char_viewer.h"
#include "extras/char_viewer/viewer_parts.h"
#include "extras/char_viewer/viewer_steps.h"
#include "graphics/scene_layers.h"
#include "state/system_values.h"
#include "text/message_display.h"

namespace zefr {

using namespace viewer;

namespace {

constexpr int kFadeStep = 20;
constexpr int kExitCode = 53, kHideCode = 56, kHelpCode = 61;
constexpr int kParamNamePlateMode = 41, kParamNameX = 49, kParamNameY = 50;
constexpr int kSvPlateX = 194, kSvPlateY = 195;

// The axes drawn before the dark layer and the one drawn over it, by the current axis.
constexpr int kAxisOrder[4][3] = {{1, 2, 3}, {3, 2, 1}, {1, 3, 2}, {1, 2, 3}};

struct Painter {
  Engine& e;
  int ox, oy;

  void draw(int d, int x, int y, int alpha) const {
    if (d < 0 || alpha <= 0) return;
    e.kit.set_blend(BlendMode::Alpha, std::min(alpha, 255));
    e.kit.draw(d, ox + x, oy + y, true);
  }
  void picture(ViewerPicture which, int x, int y, int alpha) const {
    draw(e.char_viewer.pictures[size_t(which)].drawable, x, y, alpha);
  }
  // The "_on" form while `lit`, when there is one.
  void button(ViewerPicture off, ViewerPicture on, bool lit, int x, int y, int alpha) const {
    const auto& p = e.char_viewer.pictures;
    picture(lit && p[size_t(on)].drawable >= 0 ? on : off, x, y, alpha);
  }
};

void draw_characters(const Painter& p) {
  Engine& e = p.e;
  const CharViewer& v = e.char_viewer;
  const auto& sprites = e.layers.sprites;
  if (v.layout.scroll_mode) return draw_line_up_place(e, 0, p.ox + sprites[0].x, p.oy + v.scroll);
  if (!v.layout.axis_mode)
    return draw_line_up_place(e, 0, p.ox + sprites[0].x, p.oy + sprites[0].y);
  const int w = e.params.screen_width;
  const auto& order = kAxisOrder[size_t(std::clamp(v.current_axis, 0, 3))];
  for (int k = 0; k < 3; ++k) {
    if (k == 2) p.picture(kViewDark, 0, 0, (100 - v.fade) * 255 / 100);
    const int axis = order[k];
    const ViewerCharacter* c = character_of(v, axis);
    if (c == nullptr || nobody(*c)) continue;
    const SpriteSlot& slot = sprites[size_t(axis - 1)];
    draw_line_up_place(e, axis - 1, p.ox + axis_x(slot.x, v.fade, w), p.oy + slot.y);
  }
}

void draw_text_window(const Painter& p) {
  Engine& e = p.e;
  const CharViewer& v = e.char_viewer;
  const auto& s = e.vars.s;
  const auto& param = e.params.param;
  const int x = s[kSvWindowX], y = s[kSvWindowY];
  const int window = e.settings.window_opacity;
  p.picture(kViewWindow, x, y, window);
  draw_message_text(e, 255);
  // The speaker's name once, from the viewer's own name picture (as wide as the text area): the
  // message display's plate holds the same name, cut to the plate's width, and is not drawn
  // over it a second time.
  const bool plate = param[kParamNamePlateMode] == 0;
  p.draw(v.name.drawable, x + (plate ? s[kSvPlateX] : 0) + param[kParamNameX],
         y + (plate ? s[kSvPlateY] : 0) + param[kParamNameY], 255);
  p.picture(kViewWindowTop, x, y, window);
}

void draw_controls(const Painter& p) {
  const CharViewer& v = p.e.char_viewer;
  const ViewerLayout& l = v.layout;
  const int alpha = (100 - v.fade) * 255 / 100;
  const int hovered = v.hovered;
  p.picture(kViewPanel, l.panel[0], l.panel[1], alpha);
  const ViewerCharacter* c = character_of(v, v.current_axis);
  for (int k = 0; k < 4; ++k) {
    if (l.fixed[size_t(k)] != 0) continue;
    const int y = l.sel_y[size_t(k)];
    p.picture(kViewItem, l.sel_x[1], y, alpha);
    p.draw(v.rows[size_t(k)].drawable, l.sel_x[1], y + l.text_offset, alpha);
    const size_t choices = c == nullptr    ? 0
                           : k == kRowBody ? c->bodies.size()
                           : k == kRowFace ? c->faces.size()
                                           : 2;
    if ((k == kRowBody || k == kRowFace) && choices <= 1) continue;
    p.button(kViewLeft, kViewLeftOn, hovered == kCodeRowLeft + 2 * k, l.sel_x[0], y, alpha);
    p.button(kViewRight, kViewRightOn, hovered == kCodeRowRight + 2 * k, l.sel_x[2], y, alpha);
  }
  // A button the page does not place is not drawn: nothing could press it.
  const auto button_at = [&](ViewerPicture off, ViewerPicture on, int code,
                             const std::array<int32_t, 4>& r) {
    if (r[2] > r[0] && r[3] > r[1]) p.button(off, on, hovered == code, r[0], r[1], alpha);
  };
  button_at(kViewHide, kViewHideOn, kHideCode, l.hide);
  button_at(kViewBack, kViewBackOn, kExitCode, l.exit);
  button_at(kViewHelp, kViewHelpOn, kHelpCode, l.help);
  if (!l.scroll_mode && l.axis_mode) {
    constexpr ViewerPicture kOff[3] = {kViewAxisL, kViewAxisC, kViewAxisR};
    constexpr ViewerPicture kOn[3] = {kViewAxisLOn, kViewAxisCOn, kViewAxisROn};
    for (int k = 0; k < 3; ++k)
      p.button(kOff[k], kOn[k], v.current_axis == k + 1 || hovered == kCodeAxis + k,
               l.axis_buttons[size_t(k)], l.axis_buttons[3], alpha);
  }
  if (l.text_window[0] != -1) {
    const ViewerPicture toggle = hovered == kCodeTextWindow ? kViewTextOnm
                                 : v.text_window            ? kViewTextOn
                                                            : kViewText;
    p.picture(toggle, l.text_window[0], l.text_window[1], alpha);
  }
}

}  // namespace

void char_viewer_frame(Engine& e) {
  CharViewer& v = e.char_viewer;
  if (!v.open) return;
  v.fade = std::clamp(v.fade + (v.ui_hidden ? kFadeStep : -kFadeStep), 0, 100);
  if (v.text_window) message_feature(e, false);
}

void draw_char_viewer(Engine& e) {
  if (!e.char_viewer.open) return;
  const Painter p{e, e.input.display_origin_x, e.input.display_origin_y};
  draw_background_layer(e, p.ox, p.oy);
  draw_characters(p);
  if (e.char_viewer.text_window) draw_text_window(p);
  draw_controls(p);
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr
