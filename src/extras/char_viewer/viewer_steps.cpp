/*
 * Screen-free rules of the viewer, built on the `CharViewer` state. An axis's choice is read with
 * fixed rows overriding it, and that choice gives both the character and the upper-cased sprite
 * name. Stepping a row moves the current axis's choice, then asks the caller's `Compose` callback
 * whether the result can be shown, retrying or resetting when it cannot. Hit testing maps a point
 * to a hover code from the layout, giving the rows first, then the axis buttons, the text toggle
 * and the scroll bands. The rest is integer arithmetic for the axis positions during the fade and
 * for the scroll offset.
 */
#include "extras/char_viewer/viewer_steps.h"

#include <algorithm>

#include "extras/char_viewer/viewer_table.h"
#include "script/sjis.h"

namespace zefr::viewer {
namespace {

// True modulo, so a step below 0 wraps to the end: wrap(-1, 5) is 4. An empty list gives 0.
int wrap(int value, int count) {
  return count <= 0 ? 0 : ((value % count) + count) % count;
}

// An index outside the list gives an empty code, so the sprite name simply lacks that part.
const std::string& code_of(const std::vector<ViewerEntry>& list, int k) {
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)].value : none;
}

bool fixed(const CharViewer& v, int row) {
  return v.layout.fixed[size_t(row)] != 0;
}

}  // namespace

// Index 0 is the single-character choice and 1..3 are the axes; other values are clamped. Fixed
// rows are stored 1-based, and 0 means the row is free.
ViewerChoice effective_choice(const CharViewer& v, int i) {
  ViewerChoice c = v.choices[size_t(std::clamp(i, 0, 3))];
  const auto& f = v.layout.fixed;
  if (f[0] != 0) c.character = f[0] - 1;
  if (f[1] != 0) c.body = f[1] - 1;
  if (f[2] != 0) c.face = f[2] - 1;
  return c;
}

const ViewerCharacter* character_of(const CharViewer& v, int i) {
  const int k = effective_choice(v, i).character;
  return k >= 0 && k < int(v.characters.size()) ? &v.characters[size_t(k)] : nullptr;
}

bool nobody(const ViewerCharacter& c) {
  return c.entry.name == none_name() || c.entry.name == locked_name();
}

std::string sprite_name(const CharViewer& v, int i) {
  const ViewerCharacter* c = character_of(v, i);
  if (c == nullptr) return {};
  const ViewerChoice choice = effective_choice(v, i);
  // For example, prefix "ab", body code "01" and face code "x" give "AB01X".
  return sjis::to_upper(c->entry.value + code_of(c->bodies, choice.body) +
                        code_of(c->faces, choice.face));
}

void step_row(CharViewer& v, int row, int step, const Compose& compose) {
  // Only the current axis's stored choice moves. Fixed rows override it on reading, so stepping
  // them has no visible effect.
  ViewerChoice& c = v.choices[size_t(std::clamp(v.current_axis, 0, 3))];
  auto back_to_first = [&] {
    c.body = c.face = 0;
    compose();
  };
  if (row == kRowCharacter) {
    c.character = wrap(c.character + step, int(v.characters.size()));
    // A character that cannot be shown resets body and face to 0 and composes again. That second
    // result is not checked.
    if (!compose()) back_to_first();
    return;
  }
  const ViewerCharacter* character = character_of(v, v.current_axis);
  const int count = character == nullptr
                        ? 0
                        : int((row == kRowBody ? character->bodies : character->faces).size());
  int32_t& value = row == kRowBody ? c.body : c.face;
  // It tries at most `count` positions (at least one). For example, with 3 bodies at 0 stepping
  // +1, if body 1 fails and body 2 composes, the loop stops at 2. If no position composes, body
  // and face go back to 0.
  for (int tries = 0; tries < std::max(count, 1); ++tries) {
    value = wrap(value + step, count);
    if (compose()) return;
  }
  back_to_first();
}

void step_background(CharViewer& v, int step) {
  v.background = wrap(v.background + step, int(v.backgrounds.size()));
}

int hit_test(const CharViewer& v, int x, int y, int screen_h) {
  const ViewerLayout& l = v.layout;
  // `sel_x[3]` is the arrow width and `sel_y[4]` the row height. Hidden controls and fixed rows
  // are skipped.
  const int arrow = l.sel_x[3], height = l.sel_y[4];
  for (int k = 0; k < 4 && !v.ui_hidden; ++k) {
    if (fixed(v, k) || y < l.sel_y[size_t(k)] || y >= l.sel_y[size_t(k)] + height) continue;
    if (x >= l.sel_x[0] && x < l.sel_x[0] + arrow) return kCodeRowLeft + 2 * k;
    if (x >= l.sel_x[2] && x < l.sel_x[2] + arrow) return kCodeRowRight + 2 * k;
  }
  if (l.axis_mode) {
    // `b[0..2]` are the buttons' x positions, `b[3]` their shared y, `b[4]` the width and `b[5]`
    // the height. The current axis's button is not a target.
    const auto& b = l.axis_buttons;
    for (int k = 0; k < 3; ++k)
      if (k + 1 != v.current_axis && y >= b[3] && y < b[3] + b[5] && x >= b[size_t(k)] &&
          x < b[size_t(k)] + b[4])
        return kCodeAxis + k;
  }
  const auto& t = l.text_window;
  if (!v.ui_hidden && t[0] != -1 && x >= t[0] && x < t[2] && y >= t[1] && y < t[3])
    return kCodeTextWindow;
  // In scroll mode, any point not on an earlier control falls into the top band, the bottom band
  // or the drag zone, so this branch never returns 0.
  if (l.scroll_mode) {
    if (y < kScrollZone) return kCodeScrollTop;
    if (y > screen_h - kScrollZone) return kCodeScrollBottom;
    return kCodeScrollDrag;
  }
  return 0;
}

int axis_x(int x, int fade, int w) {
  // For example, w = 640 and x = 100 give 50 at fade 0: -110 + 320 - 160. At fade 100 they give
  // 100, the slot's own x.
  return (x - w / 2) * (fade + 100) / 200 + w / 2 - w * (100 - fade) / 400;
}

int drag_scroll(int y, int h, int picture_h) {
  if (h <= 0) return 0;
  y = std::clamp(y, 0, h);
  // Works in per-mille steps. For example, h = 480 with a 1480-high picture gives 0 (top shown) at
  // y = 480, and -1000 (bottom shown) at y = 0.
  return ((h - y) * 1000 / h) * (h - picture_h) / 1000;
}

int wheel_scroll(int scroll, int wheel, int h, int picture_h) {
  // Each notch moves the scroll by 100, kept between h - picture_h and 0. For example, with h =
  // 480 and a 1480-high picture, -950 scrolled down gives -1000, not -1050.
  if (wheel < 0) return std::max(scroll - 100, h - picture_h);
  if (wheel > 0) return std::min(scroll + 100, 0);
  return scroll;
}

}  // namespace zefr::viewer
