/*
 * Draws the page-wait mark and steps its animation once per drawn frame. draw_click_mark first
 * checks click_mark_wanted and the loaded picture, and resets the animation when either fails, so
 * the mark restarts at frame 0 next time. It then places the mark with mark_place and cuts the
 * current strip frame from the picture. advance_click_mark and click_mark_strip_frame are pure, so
 * the step counter and the frame it shows are worked out apart.
 */
#include "text/click_wait_mark.h"

#include "text/message_display.h"
#include "text/window_layout.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

struct Place {
  int x, y;
};

// On the screen: the standard layout's fixed place in the window; the other layouts follow the
// text, just after its last character, or take S182, S183 in the window while the page is empty.
Place mark_place(const Engine& e, const WindowParams& p) {
  const int wx = e.input.display_origin_x + sv(e, kWindowX);
  const int wy = e.input.display_origin_y + sv(e, kWindowY);
  if (sv(e, kLayout) == kLayoutStandard) return {wx + p.mark_x, wy + p.mark_y};
  const TextEnd end = message_text_end(e);
  if (end.x >= 0) return {end.x, end.y};
  return {wx + sv(e, kMarkX), wy + sv(e, kMarkY)};
}

}  // namespace

ClickMarkAnimation advance_click_mark(ClickMarkAnimation a, const ClickMarkStrip& strip) {
  if (++a.frame < strip.step_frames) return a;
  a.frame = 0;
  ++a.step;
  // With 4 frames and ping-pong the period is 6. Steps 0 to 5 show strip frames 0, 1, 2, 3, 2, 1.
  const int period = strip.ping_pong ? 2 * strip.frames - 2 : strip.frames;
  if (a.step >= period) a.step = 0;
  return a;
}

int click_mark_strip_frame(int step, const ClickMarkStrip& strip) {
  // Step 4 of a 4-frame ping-pong shows 2 * 4 - 2 - 4 = 2.
  if (strip.ping_pong && step >= strip.frames) return 2 * strip.frames - 2 - step;
  return step;
}

bool click_mark_wanted(const Engine& e) {
  const Modes& m = e.modes;
  return m.scene == kSceneScript && m.overlay == kOverlayNone && m.wait_kind == kWaitPage &&
         m.text_typing == 0 && m.skip_mode == 0 && m.auto_mode == 0;
}

void draw_click_mark(Engine& e) {
  WindowState& w = e.window;
  if (!click_mark_wanted(e) || !w.click_mark.loaded()) {
    w.click_mark_animation = {};
    return;
  }
  const WindowParams p = window_params(e.params);
  const ClickMarkStrip strip{p.mark_frames, p.mark_step_frames, p.mark_ping_pong};
  const Place at = mark_place(e, p);
  // A 96-pixel strip of 4 frames gives 24-pixel frames, cut from x = frame * 24.
  const int frame_w = w.click_mark.image.width / strip.frames;
  const int frame = click_mark_strip_frame(w.click_mark_animation.step, strip);
  e.kit.set_blend(BlendMode::None, 255);
  e.kit.draw_cut(w.click_mark.drawable, at.x, at.y, frame * frame_w, 0, frame_w,
                 w.click_mark.image.height, true);
  w.click_mark_animation = advance_click_mark(w.click_mark_animation, strip);
}

}  // namespace zefr
