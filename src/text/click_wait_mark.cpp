#include "text/click_wait_mark.h"

#include "text/window_layout.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

ClickMarkAnimation advance_click_mark(ClickMarkAnimation a, const ClickMarkSpec& spec) {
  if (++a.frame < spec.step_frames) return a;
  a.frame = 0;
  ++a.step;
  const int period = spec.ping_pong ? 2 * spec.frames - 2 : spec.frames;
  if (a.step >= period) a.step = 0;
  return a;
}

int click_mark_strip_frame(int step, const ClickMarkSpec& spec) {
  if (spec.ping_pong && step >= spec.frames) return 2 * spec.frames - 2 - step;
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
  const ClickMarkSpec spec{p.mark_frames, p.mark_step_frames, p.mark_ping_pong};
  const bool fixed = sv(e, kLayout) == kLayoutStandard;
  const int x = sv(e, kWindowX) + (fixed ? p.mark_x : sv(e, kMarkX));
  const int y = sv(e, kWindowY) + (fixed ? p.mark_y : sv(e, kMarkY));
  const int frame_w = w.click_mark.image.width / spec.frames;
  const int frame = click_mark_strip_frame(w.click_mark_animation.step, spec);
  e.kit.set_blend(BlendMode::None, 255);
  e.kit.draw_cut(w.click_mark.drawable, e.input.display_origin_x + x, e.input.display_origin_y + y,
                 frame * frame_w, 0, frame_w, w.click_mark.image.height, true);
  w.click_mark_animation = advance_click_mark(w.click_mark_animation, spec);
}

}  // namespace zefr
