// The backlog screen's input: what the pointer is over, the wheel and held buttons scrolling a
// line at a time, the knob dragged along its range, a voice mark replayed, and the exit.
#include <algorithm>

#include "sound/sound.h"
#include "system/backlog/backlog.h"
#include "system/backlog/backlog_layout.h"
#include "system/backlog/backlog_screen.h"

namespace zefr {

using namespace backlog;

namespace {

int size_of(const Engine& e, Part n, bool height) {
  const Image& image = part(e, n).image;
  return height ? image.height : image.width;
}

// Scrolls by `lines` (up positive), between the newest line at the bottom and the oldest at
// the top; renders again when it moved.
void scroll(Engine& e, int lines) {
  BacklogScreen& s = e.backlog.screen;
  const int position = std::clamp(s.position + lines, 1, overflow(s) + 1);
  if (position == s.position) return;
  s.position = position;
  render_backlog_rows(e);
}

// The knob follows the pointer: its top at the pointer less half its height.
void drag_knob(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  const Layout l = layout(e);
  if (l.knob_range <= 0) return;
  const int v = std::clamp(e.input.mouse_y - l.bar_y - l.knob_top - size_of(e, kKnob, true) / 2, 0,
                           l.knob_range);
  const int position = (overflow(s) + 1) * (l.knob_range - v) / l.knob_range + 1;
  s.position = std::clamp(position, 1, overflow(s) + 1);
  render_backlog_rows(e);
}

int hovered_at(const Engine& e, int x, int y) {
  const BacklogScreen& s = e.backlog.screen;
  const Layout l = layout(e);
  int hovered = kBacklogHoverNone;
  const int bx = l.bar_x + l.buttons_x;
  if (x >= bx && x < bx + size_of(e, kUp, false)) {
    if (y >= l.bar_y + l.knob_top && y < l.bar_y + l.knob_range + size_of(e, kKnob, true))
      hovered = kBacklogHoverBar;
    const int up = l.bar_y + l.up_y, down = l.bar_y + l.down_y;
    if (y >= up && y < up + size_of(e, kUp, true)) hovered = kBacklogHoverUp;
    if (y >= down && y < down + size_of(e, kDown, true)) hovered = kBacklogHoverDown;
  }
  if (x >= s.exit[0] && x < s.exit[2] && y >= s.exit[1] && y < s.exit[3])
    hovered = kBacklogHoverExit;
  const int mark_w = size_of(e, kMark, false), mark_h = size_of(e, kMark, true);
  for (int r = 0; r < s.visible_rows; ++r) {
    const int top = l.text_y + l.line_height * r;
    if (!s.row_voices[size_t(r)].empty() && x >= l.mark_x && x < l.mark_x + mark_w && y >= top &&
        y < top + mark_h)
      hovered = kBacklogHoverVoice + r;
  }
  return hovered;
}

}  // namespace

void backlog_screen_hover(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  if (s.dragging) return drag_knob(e);
  s.hovered = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
}

void backlog_screen_frame(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  if ((e.input.buttons & kMouseLeft) == 0) return;
  if (s.dragging) return drag_knob(e);
  if (s.hovered == kBacklogHoverUp) scroll(e, 1);
  if (s.hovered == kBacklogHoverDown) scroll(e, -1);
}

void backlog_screen_click(Engine& e, int buttons) {
  BacklogScreen& s = e.backlog.screen;
  if ((buttons & kMouseRight) != 0) return close_backlog_screen(e);
  if ((buttons & kMouseLeft) == 0) return;
  s.hovered = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  if (s.hovered >= kBacklogHoverVoice) {
    play_voice(e, e.sound, s.row_voices[size_t(s.hovered - kBacklogHoverVoice)]);
  } else if (s.hovered == kBacklogHoverExit) {
    close_backlog_screen(e);
  } else if (s.hovered == kBacklogHoverBar) {
    s.dragging = true;
    drag_knob(e);
  }
}

void backlog_screen_release(Engine& e) {
  e.backlog.screen.dragging = false;
}

void backlog_screen_wheel(Engine& e, int notches) {
  scroll(e, notches);
}

}  // namespace zefr
