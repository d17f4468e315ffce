// Drawing: the blend state, the draw target and every draw operation, through the renderer.
// A draw with a dead drawable returns -1 and draws nothing. Draws into the back buffer wait in
// the frame record until the frame is shown (frame_record.h).
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace zefr {

Image& Kit::State::target() {
  Image* chosen = drawables.get(draw_target);
  return chosen ? *chosen : back_buffer;
}

void Kit::State::draw_step(std::span<const int64_t> words, std::function<void()> run) {
  if (draw_target != kNoHandle) {
    run();
    ++frame.drawable_changes;
    return;
  }
  if (frame.words.empty()) {
    // The blend state the frame starts in belongs to it as much as its draws do.
    frame.words.insert(frame.words.end(), {int64_t(blend_mode), blend_alpha, brightness[0],
                                           brightness[1], brightness[2]});
  }
  // Each step's length leads it, so two different frames never read as the same words.
  frame.words.push_back(int64_t(words.size()));
  frame.words.insert(frame.words.end(), words.begin(), words.end());
  frame.words.push_back(int64_t(frame.drawable_changes));
  frame.pending.push_back(std::move(run));
}

void Kit::State::run_pending() {
  for (const std::function<void()>& step : frame.pending) step();
  frame.pending.clear();
}

void Kit::State::drawable_changing() {
  run_pending();
  ++frame.drawable_changes;
}

void Kit::State::new_back_buffer() {
  run_pending();
  back_buffer = Image(config.width, config.height, Pixel{0, 0, 0, 255});
  frame.shown_known = false;
}

int Kit::State::draw_drawable(Handle d, std::initializer_list<int64_t> words,
                              std::function<void(Image&, const Image&)> draw) {
  if (!drawables.get(d)) return -1;
  // The step looks the drawable up when it runs: a recorded drawable is never freed or
  // changed before its steps have run.
  draw_step(words, [this, d, draw = std::move(draw)] {
    Image& to = target();
    const Image* source = drawables.get(d);
    if (!source) return;
    // A drawable drawn onto itself is drawn from a copy, so the draw never reads pixels it
    // has already written.
    if (source == &to) {
      const Image copy = *source;
      draw(to, copy);
    } else {
      draw(to, *source);
    }
  });
  return 0;
}

namespace {

int64_t bits(double v) {
  return std::bit_cast<int64_t>(v);
}

enum Step : int64_t {
  kClear = 1,
  kDraw,
  kStretched,
  kRotatedCentre,
  kRotated,
  kQuad,
  kCut,
  kRuleBlend,
  kFillBox,
  kBlend,
  kBrightness,
  kText
};

}  // namespace

int Kit::set_draw_target(Handle drawable) {
  if (drawable != kNoHandle && !state_->drawables.get(drawable)) return -1;
  if (drawable != kNoHandle) state_->drawable_changing();
  state_->draw_target = drawable;
  return 0;
}

const Image& Kit::back_buffer() const {
  state_->run_pending();
  return state_->back_buffer;
}

void Kit::clear_screen() {
  state_->draw_step({kClear}, [this] {
    Image& target = state_->target();
    std::fill(target.pixels.begin(), target.pixels.end(), Pixel{0, 0, 0, 255});
  });
}

void Kit::present() {
  FrameRecord& f = state_->frame;
  const bool unchanged = f.shown_known && f.words == f.shown;
  if (unchanged) {
    // The same draws of the same pixels: the back buffer would come out as it is.
    f.pending.clear();
  } else {
    state_->run_pending();
    f.shown.swap(f.words);
    f.shown_known = true;
  }
  f.words.clear();
  if (!state_->started) return;
  if (unchanged)
    backend_->present_unchanged(state_->back_buffer);
  else
    backend_->present(state_->back_buffer);
}

int Kit::draw(Handle d, int x, int y, bool transparent) {
  return state_->draw_drawable(d, {kDraw, d, x, y, transparent},
                               [this, x, y, transparent](Image& target, const Image& src) {
                                 state_->renderer.draw(target, src, x, y, transparent);
                               });
}

int Kit::draw_stretched(Handle d, int x1, int y1, int x2, int y2, bool transparent) {
  return state_->draw_drawable(
      d, {kStretched, d, x1, y1, x2, y2, transparent}, [=, this](Image& target, const Image& src) {
        state_->renderer.draw_stretched(target, src, x1, y1, x2, y2, transparent);
      });
}

int Kit::draw_rotated(Handle d, int cx, int cy, double scale, double angle, bool transparent) {
  return state_->draw_drawable(
      d, {kRotatedCentre, d, cx, cy, bits(scale), bits(angle), transparent},
      [=, this](Image& target, const Image& src) {
        state_->renderer.draw_rotated(target, src, cx, cy, src.width / 2.0, src.height / 2.0, scale,
                                      angle, transparent);
      });
}

int Kit::draw_rotated_pivot(Handle d, int x, int y, int px, int py, double scale, double angle,
                            bool transparent) {
  return state_->draw_drawable(
      d, {kRotated, d, x, y, px, py, bits(scale), bits(angle), transparent},
      [=, this](Image& target, const Image& src) {
        state_->renderer.draw_rotated(target, src, x, y, px, py, scale, angle, transparent);
      });
}

int Kit::draw_quad(Handle d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                   bool transparent) {
  return state_->draw_drawable(d, {kQuad, d, x1, y1, x2, y2, x3, y3, x4, y4, transparent},
                               [=, this](Image& target, const Image& src) {
                                 state_->renderer.draw_quad(
                                     target, src, {Point{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}},
                                     transparent);
                               });
}

int Kit::draw_cut(Handle d, int x, int y, int sx, int sy, int w, int h, bool transparent) {
  return state_->draw_drawable(
      d, {kCut, d, x, y, sx, sy, w, h, transparent}, [=, this](Image& target, const Image& src) {
        state_->renderer.draw_cut(target, src, x, y, sx, sy, w, h, transparent);
      });
}

int Kit::draw_rule_blend(Handle d, int x, int y, Handle rule, int threshold, int edge,
                         bool transparent) {
  if (!state_->drawables.get(rule)) return -1;
  return state_->draw_drawable(d, {kRuleBlend, d, x, y, rule, threshold, edge, transparent},
                               [=, this](Image& target, const Image& src) {
                                 const Image* rule_image = state_->drawables.get(rule);
                                 if (!rule_image) return;
                                 const Image rule_copy =
                                     rule_image == &target ? *rule_image : Image();
                                 state_->renderer.draw_rule_blend(
                                     target, src, x, y, rule_copy.empty() ? *rule_image : rule_copy,
                                     threshold, edge, transparent);
                               });
}

void Kit::fill_box(int x1, int y1, int x2, int y2, Pixel colour, bool filled) {
  const int64_t packed = int64_t(colour.b) | int64_t(colour.g) << 8 | int64_t(colour.r) << 16 |
                         int64_t(colour.a) << 24;
  state_->draw_step({kFillBox, x1, y1, x2, y2, packed, filled}, [=, this] {
    state_->renderer.fill_box(state_->target(), x1, y1, x2, y2, colour, filled);
  });
}

void Kit::set_blend(BlendMode mode, int alpha) {
  state_->blend_mode = mode;
  state_->blend_alpha = alpha;
  state_->draw_step({kBlend, int64_t(mode), alpha},
                    [=, this] { state_->renderer.set_blend(mode, alpha); });
}

void Kit::set_brightness(int r, int g, int b) {
  state_->brightness[0] = r;
  state_->brightness[1] = g;
  state_->brightness[2] = b;
  state_->draw_step({kBrightness, r, g, b},
                    [=, this] { state_->renderer.set_brightness(r, g, b); });
}

int Kit::text_width(std::string_view sjis) {
  return state_->renderer.text_width(sjis);
}

void Kit::draw_text(int x, int y, std::string_view sjis, Pixel colour) {
  const int64_t packed = int64_t(colour.b) | int64_t(colour.g) << 8 | int64_t(colour.r) << 16 |
                         int64_t(colour.a) << 24;
  const std::string text(sjis);
  std::vector<int64_t> words{kText, x, y, packed, int64_t(text.size())};
  words.insert(words.end(), text.begin(), text.end());
  state_->draw_step(
      words, [=, this] { state_->renderer.draw_text(state_->target(), x, y, text, colour); });
}

}  // namespace zefr
