// Drawing: the blend state, the draw target and every draw operation, through the renderer.
// A draw with a dead drawable returns -1 and draws nothing.
#include <cmath>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace zefr {

Image& Kit::State::target() {
  Image* chosen = drawables.get(draw_target);
  return chosen ? *chosen : back_buffer;
}

namespace {

// Runs `draw(target, source)` for a live drawable. A drawable drawn onto itself is drawn from
// a copy, so the draw never reads pixels it has already written.
template <typename Draw>
int with_drawable(SlotTable<Image>& drawables, Image& target, Handle d, Draw draw) {
  const Image* source = drawables.get(d);
  if (!source) return -1;
  if (source == &target) {
    Image copy = *source;
    draw(target, copy);
  } else {
    draw(target, *source);
  }
  return 0;
}

}  // namespace

int Kit::set_draw_target(Handle drawable) {
  if (drawable != kNoHandle && !state_->drawables.get(drawable)) return -1;
  state_->draw_target = drawable;
  return 0;
}

const Image& Kit::back_buffer() const {
  return state_->back_buffer;
}

void Kit::clear_screen() {
  Image& target = state_->target();
  std::fill(target.pixels.begin(), target.pixels.end(), Pixel{0, 0, 0, 255});
}

void Kit::present() {
  if (state_->started) backend_->present(state_->back_buffer);
}

int Kit::draw(Handle d, int x, int y, bool transparent) {
  return with_drawable(state_->drawables, state_->target(), d,
                       [&](Image& target, const Image& src) {
                         state_->renderer.draw(target, src, x, y, transparent);
                       });
}

int Kit::draw_stretched(Handle d, int x1, int y1, int x2, int y2, bool transparent) {
  return with_drawable(state_->drawables, state_->target(), d,
                       [&](Image& target, const Image& src) {
                         state_->renderer.draw_stretched(target, src, x1, y1, x2, y2, transparent);
                       });
}

int Kit::draw_rotated(Handle d, int cx, int cy, double scale, double angle, bool transparent) {
  return with_drawable(state_->drawables, state_->target(), d,
                       [&](Image& target, const Image& src) {
                         state_->renderer.draw_rotated(target, src, cx, cy, src.width / 2.0,
                                                       src.height / 2.0, scale, angle, transparent);
                       });
}

int Kit::draw_rotated_pivot(Handle d, int x, int y, int px, int py, double scale, double angle,
                            bool transparent) {
  return with_drawable(
      state_->drawables, state_->target(), d, [&](Image& target, const Image& src) {
        state_->renderer.draw_rotated(target, src, x, y, px, py, scale, angle, transparent);
      });
}

int Kit::draw_quad(Handle d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                   bool transparent) {
  return with_drawable(
      state_->drawables, state_->target(), d, [&](Image& target, const Image& src) {
        state_->renderer.draw_quad(target, src, {Point{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}},
                                   transparent);
      });
}

int Kit::draw_cut(Handle d, int x, int y, int sx, int sy, int w, int h, bool transparent) {
  return with_drawable(state_->drawables, state_->target(), d,
                       [&](Image& target, const Image& src) {
                         state_->renderer.draw_cut(target, src, x, y, sx, sy, w, h, transparent);
                       });
}

int Kit::draw_rule_blend(Handle d, int x, int y, Handle rule, int threshold, int edge,
                         bool transparent) {
  const Image* rule_image = state_->drawables.get(rule);
  if (!rule_image) return -1;
  Image rule_copy = rule_image == &state_->target() ? *rule_image : Image();
  const Image& rule_source = rule_copy.empty() ? *rule_image : rule_copy;
  return with_drawable(state_->drawables, state_->target(), d,
                       [&](Image& target, const Image& src) {
                         state_->renderer.draw_rule_blend(target, src, x, y, rule_source, threshold,
                                                          edge, transparent);
                       });
}

void Kit::fill_box(int x1, int y1, int x2, int y2, Pixel colour, bool filled) {
  state_->renderer.fill_box(state_->target(), x1, y1, x2, y2, colour, filled);
}

void Kit::set_blend(BlendMode mode, int alpha) {
  state_->renderer.set_blend(mode, alpha);
}
void Kit::set_brightness(int r, int g, int b) {
  state_->renderer.set_brightness(r, g, b);
}

int Kit::text_width(std::string_view sjis) {
  return state_->renderer.text_width(sjis);
}

void Kit::draw_text(int x, int y, std::string_view sjis, Pixel colour) {
  state_->renderer.draw_text(state_->target(), x, y, sjis, colour);
}

}  // namespace zefr
