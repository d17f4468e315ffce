// Screen transitions: the screen as it was is captured into a before picture, and each frame
// lays it over the new layers, fading or wiping it away.
#include <algorithm>
#include <vector>

#include "graphics/effects.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/masks.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

namespace {

// Internal kinds: start_transition turns any trans of 128 or more into kTimedFade, and
// picture_fade uses kPictureFade.
constexpr int kTimedFade = 127;
constexpr int kPictureFade = 126;

// The generated mask type of each wipe that makes its own rule picture.
int generated_type(int kind) {
  switch (kind) {
    case 15:
      return 0;
    case 16:
      return 1;
    case 19:
      return 2;
    case 20:
      return 3;
    case 21:
      return 5;
    case 22:
      return 8;
    case 23:
      return 9;
    case 24:
      return 7;
    default:
      return -1;
  }
}

// Clamped so it can index the five-entry step tables in step().
int wipe_speed(const Engine& e) {
  return std::clamp(e.vars.s[kSvWipeSpeed], 0, 4);
}

bool capture_before(Engine& e) {
  Transition& t = e.layers.transition;
  free_drawable(e, t.before);
  const int x = origin_x(e), y = origin_y(e);
  // If making the target or capturing into it fails, one more try is made with a fresh target.
  for (int attempt = 0; attempt < 2; ++attempt) {
    free_drawable(e, t.before);
    t.before = e.kit.make_capture_target();
    if (t.before >= 0 &&
        e.kit.capture_screen(x, y, x + screen_w(e), y + screen_h(e), t.before) == 0)
      return true;
  }
  return false;
}

// Draws the before picture outside (kind 17) or inside (18) a circle of radius r around the
// screen centre, as one span per row found by the midpoint circle method.
void draw_circle(Engine& e, int before, int r, bool inside) {
  const int w = screen_w(e), h = screen_h(e), cx = w / 2, cy = h / 2;
  // half[row] is the circle's half-width on that row, or -1 where the circle does not reach it;
  // widths are capped at cx.
  std::vector<int> half(size_t(std::max(h, 0)), -1);
  auto mark = [&](int row, int hw) {
    if (row >= 0 && row < h) half[size_t(row)] = std::max(half[size_t(row)], std::min(hw, cx));
  };
  if (r >= 0) {
    // Midpoint walk over one octant: d loses 2y-1 per row, and when it drops below zero the column
    // x steps in; each point is mirrored to the other octants.
    int x = r, d = r;
    for (int y = 0; y <= x; ++y) {
      d -= 2 * y - 1;
      if (d < 0) {
        d += 2 * (x - 1);
        --x;
      }
      mark(cy + y, x);
      mark(cy - y, x);
      mark(cy + x, y);
      mark(cy - x, y);
    }
  }
  const int ox = origin_x(e), oy = origin_y(e);
  for (int row = 0; row < h; ++row) {
    const int hw = half[size_t(row)];
    if (inside) {
      if (hw >= 0) e.kit.draw_cut(before, ox + cx - hw, oy + row, cx - hw, row, 2 * hw, 1, false);
    } else if (hw < 0) {
      e.kit.draw_cut(before, ox, oy + row, 0, row, w, 1, false);
    } else {
      e.kit.draw_cut(before, ox, oy + row, 0, row, cx - hw, 1, false);
      e.kit.draw_cut(before, ox + cx + hw, oy + row, cx + hw, row, w - cx - hw, 1, false);
    }
  }
}

// Strip wipes: columns of 32 pixels (11 from the left of each column, 13 from the right) or
// rows of 24 pixels (12 from the top, 14 from the bottom). Returns false once all are gone.
bool draw_strips(Engine& e, int kind, int v) {
  const bool columns = kind == 11 || kind == 13, reversed = kind == 13 || kind == 14;
  const int size = columns ? 32 : 24;
  const int w = screen_w(e), h = screen_h(e);
  const int count = (columns ? w : h) / size;
  if (v > count + size) return false;
  const int ox = origin_x(e), oy = origin_y(e);
  for (int j = 0; j < count; ++j) {
    // Strip j begins to shrink once v passes j and is gone from v = size + j on. With 32-pixel
    // columns and v = 5, strip 0 shows 27 pixels, strip 4 shows 31 and the rest show all 32.
    const int shown = std::min(size, size - v + j);
    if (shown <= 0) continue;
    // Reversed kinds keep the far end of each strip and run from the last strip to the first.
    const int start = reversed ? (count - 1 - j) * size + size - shown : j * size;
    if (columns)
      e.kit.draw_cut(e.layers.transition.before, ox + start, oy, start, 0, shown, h, false);
    else
      e.kit.draw_cut(e.layers.transition.before, ox, oy + start, 0, start, w, shown, false);
  }
  return true;
}

// Speed 1 triples the counter and speeds 2 to 4 divide it: a counter of 12 gives 36, 6, 4 and 3,
// or 12 at speed 0.
int strip_value(int counter, int speed) {
  switch (speed) {
    case 1:
      return counter * 3;
    case 2:
      return counter / 2;
    case 3:
      return counter / 3;
    case 4:
      return counter / 4;
    default:
      return counter;
  }
}

// One frame of the running transition; false when it has ended.
bool step(Engine& e) {
  Transition& t = e.layers.transition;
  Kit& kit = e.kit;
  // s counts this frame and the skipped ones, so each transition keeps its length in time when
  // frames are skipped.
  const int s = 1 + e.timing.frame_skip;
  const int ox = origin_x(e), oy = origin_y(e);
  auto rule_blend = [&](int rule, int threshold, int edge) {
    if (rule >= 0) kit.draw_rule_blend(t.before, ox, oy, rule, threshold, edge, false);
  };
  switch (t.kind) {
    case 1:
    case 2:
    case 3: {
      // Kind 1 ends on its 8th frame (255 - 8 x 32 = -1), kind 2 on its 16th and kind 3 on its
      // 64th.
      t.progress -= (t.kind == 1 ? 32 : t.kind == 2 ? 16 : 4) * s;
      if (t.progress < 0) return false;
      kit.set_blend(BlendMode::Alpha, t.progress);
      const int failed = kit.draw(t.before, ox, oy, false);
      kit.set_blend(BlendMode::None, 255);
      // A failed draw ends kinds 1 and 3 at once; kind 2 goes on.
      return !(failed != 0 && t.kind != 2);
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: {
      // Kinds 5 and 8 step by 16, 6 and 9 by 8, and 7 and 10 by 4; kinds 5 to 7 blend with a soft
      // edge of 64 and 8 to 10 with an edge of 1.
      const int k = (t.kind - 5) % 3;
      t.progress -= (k == 0 ? 16 : k == 1 ? 8 : 4) * s;
      if (t.kind == 10) {
        // Kind 10 takes four more per skipped frame and uses the skip up itself.
        t.progress -= 4 * e.timing.frame_skip;
        e.timing.frame_skip = 0;
      }
      if (t.progress < 0) return false;
      rule_blend(t.mask_rule, 255 - t.progress, t.kind <= 7 ? 64 : 1);
      return true;
    }
    case 11:
    case 12:
    case 13:
    case 14:
      t.counter += s;
      return draw_strips(e, t.kind, strip_value(t.counter, wipe_speed(e)));
    case 15:
    case 16:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: {
      constexpr int kStep[5] = {8, 16, 4, 2, 1};
      // At speed 0 the progress goes down by 8 a frame, so the wipe ends on its 32nd frame.
      t.progress -= kStep[wipe_speed(e)] * s;
      if (t.progress < 0) return false;
      rule_blend(t.generated_rule, 255 - t.progress, 64);
      return true;
    }
    case 17:
    case 18: {
      constexpr int kGrowth[5] = {20, 40, 10, 5, 3};
      t.counter += s;
      // With a 640-pixel screen the limit is 384; at speed 0 the radius grows by 20 a frame and
      // the wipe ends when the counter reaches 20. Kind 17 opens a hole, while kind 18 closes the
      // circle from the limit.
      const int v = t.counter * kGrowth[wipe_speed(e)];
      const int limit = screen_w(e) * 3 / 5;
      if (v > limit) return false;
      draw_circle(e, t.before, t.kind == 17 ? v : limit - v, t.kind == 18);
      return true;
    }
    case kPictureFade:
      t.progress -= 17;
      if (t.progress < 0 || t.start <= 0 || t.mask_rule < 0) return false;
      // The threshold is the spent part of start scaled to 255: for a start of 1000, the first
      // frame leaves 983, which gives 255 - 250 = 5.
      rule_blend(t.mask_rule, 255 - t.progress * 255 / t.start, 64);
      return true;
    case kTimedFade:
      t.progress -= 17;
      // trans 130 gives a start of 300, which ends on the 18th frame (300 - 18 x 17 = -6).
      if (t.progress < 0 || t.start <= 0) return false;
      kit.set_blend(BlendMode::Alpha, t.progress * 255 / t.start);
      kit.draw(t.before, ox, oy, false);
      kit.set_blend(BlendMode::None, 255);
      return true;
    default:
      // Numbers without a drawing would hold the script for ever; they end at once.
      return false;
  }
}

}  // namespace

namespace gfx {

void end_transition(Engine& e) {
  Transition& t = e.layers.transition;
  t.kind = 0;
  e.modes.busy = 0;
  free_drawable(e, t.before);
  // The wipe speed goes back to 0 after each transition, so a later one uses speed 0 unless it is
  // set again.
  sv(e, kSvWipeSpeed) = 0;
  free_generated_mask(e);
}

void draw_transition_step(Engine& e) {
  Transition& t = e.layers.transition;
  if (t.kind == 0) return;
  // An open system menu ends the transition at once.
  if (e.modes.system_menu_state == kSystemMenuOpen || !step(e)) end_transition(e);
}

}  // namespace gfx

void start_transition(Engine& e, int trans) {
  if (trans < 0 || trans == 0) return;
  // Transition 4 only asks for a yield; nothing is captured.
  if (trans == 4) {
    e.modes.yield_request = 1;
    return;
  }
  // While skipping, transitions are dropped unless the hold value is set.
  if (sv(e, kSvTransitionHold) == 0 && skipping(e)) return;
  Transition& t = e.layers.transition;
  sv(e, kSvTransitionCut) = 0;
  capture_before(e);
  e.modes.yield_request = 1;
  t.kind = trans;
  t.counter = 0;
  // Strip and circle wipes count up from 0, and every other kind counts down from 255.
  const bool counts_up = (trans >= 11 && trans <= 14) || trans == 17 || trans == 18;
  t.progress = counts_up ? 0 : 255;
  if (const int type = generated_type(trans); type >= 0) install_generated_mask(e, type);
  // Numbers of 128 and above become a timed fade whose length is (trans - 127) x 100 in steps of
  // 17.
  if (trans >= 128) {
    t.kind = kTimedFade;
    t.progress = t.start = (trans - 127) * 100;
  }
  // Busy is 2 normally and 1 when the hold value is set.
  e.modes.busy = 2 - (sv(e, kSvTransitionHold) != 0 ? 1 : 0);
}

void picture_fade(Engine& e, int start, std::string_view name) {
  if (e.modes.skip_mode != 0) return;
  set_mask_picture(e, name);
  Transition& t = e.layers.transition;
  sv(e, kSvTransitionCut) = 0;
  capture_before(e);
  e.modes.yield_request = 1;
  t.kind = kPictureFade;
  t.progress = t.start = start;
  t.counter = 0;
  e.modes.busy = 2 - (sv(e, kSvTransitionHold) != 0 ? 1 : 0);
}

void cut_transition_short(Engine& e) {
  // Only a transition that set busy 2 (started without the hold value) can be cut; the cut flag
  // stays set until the next transition starts.
  if (e.modes.busy != 2 || e.layers.transition.kind == 0) return;
  sv(e, kSvTransitionCut) = 1;
  end_transition(e);
}

bool transition_running(const Engine& e) {
  return e.layers.transition.kind != 0;
}

}  // namespace zefr
