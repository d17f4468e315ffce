// Drawing: the blend state, the draw target and every draw operation, through the renderer.
// A draw with a dead drawable returns -1 and draws nothing. Draws into the back buffer wait in
// the frame record until the frame is shown (frame_record.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/region_present.h"

namespace zefr {

// Asking for the target detaches a drawable from any picture it shares pixels with, since
// drawable_to_change takes its writable copy; when draw_target names no live drawable, draws go
// into the back buffer.
Image& Kit::State::target() {
  Image* chosen = drawable_to_change(draw_target);
  return chosen ? *chosen : back_buffer;
}

// While a drawable is the target nothing is recorded, because set_draw_target has already run the
// recorded steps, so running at once keeps their order. drawable_changing then stamps the target,
// so earlier records that name it no longer compare equal.
void Kit::State::draw_step(std::span<const int64_t> words, const render::Box& box,
                           std::function<void()> run) {
  if (draw_target != kNoHandle) {
    run();
    drawable_changing(draw_target);
    return;
  }
  // The blend state a step is drawn in belongs to it as much as its arguments do.
  const int64_t state[] = {int64_t(blend_mode), blend_alpha, brightness[0], brightness[1],
                           brightness[2]};
  frame.next.add(words, state, box);
  frame.pending.push_back(std::move(run));
}

render::Box Kit::State::on_screen(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  return render::cut(x0, y0, x1, y1, {0, 0, back_buffer.width, back_buffer.height});
}

namespace {

// Stamps are kept per slot, the handle's low kIndexBits bits, so every handle that reuses a slot
// reads the same entry.
size_t slot_of(Handle d) {
  return size_t(d) & ((size_t(1) << SlotTable<Image>::kIndexBits) - 1);
}

}  // namespace

int64_t Kit::State::stamp(Handle d) const {
  const size_t slot = slot_of(d);
  return slot < frame.drawable_stamp.size() ? int64_t(frame.drawable_stamp[slot]) : 0;
}

// ran_early tells present that the back buffer already holds steps drawn outside any clip, so
// present must not trust the shown record and presents the whole screen.
void Kit::State::run_pending() {
  if (frame.pending.empty()) return;
  frame.ran_early = true;
  for (const std::function<void()>& step : frame.pending) step();
  frame.pending.clear();
}

// Pixels outside clip are left as they are in the back buffer; the clip is reset afterwards so
// steps run early later draw everywhere.
void Kit::State::rasterise(const render::Box& clip) {
  renderer.set_clip(clip);
  for (const std::function<void()>& step : frame.pending) step();
  renderer.set_clip(Renderer::kNoClip);
  frame.pending.clear();
}

// Each change takes the next count as the slot's stamp. With 4 changes made, changing the drawable
// in slot 3 sets drawable_stamp[3] to 5, so a step recorded now names stamp 5 where the shown
// frame's named 4 or less, and the frames differ.
void Kit::State::drawable_changing(Handle d) {
  run_pending();
  ++frame.drawable_changes;
  if (d == kNoHandle) {
    frame.shown_known = false;  // every drawable: the screen is drawn again
    return;
  }
  const size_t slot = slot_of(d);
  if (slot >= frame.drawable_stamp.size()) frame.drawable_stamp.resize(slot + 1);
  frame.drawable_stamp[slot] = frame.drawable_changes;
}

// Recorded steps run into the old buffer before it is replaced, so none lands on the new black
// one.
void Kit::State::new_back_buffer() {
  run_pending();
  back_buffer = Image(config.width, config.height, Pixel{0, 0, 0, 255});
  frame.shown_known = false;
}

// The words plus the handle and stamp must fit the 16-word array: the longest call here, kQuad,
// passes 10 words, which gives 12.
int Kit::State::draw_drawable(Handle d, std::initializer_list<int64_t> words,
                              const render::Box& box,
                              std::function<void(Image&, const Image&)> draw) {
  if (!drawables.get(d)) return -1;
  std::array<int64_t, 16> named{};
  std::copy(words.begin(), words.end(), named.begin());
  named[words.size()] = d;
  named[words.size() + 1] = stamp(d);
  // The step looks the drawable up when it runs: a recorded drawable is never freed or
  // changed before its steps have run.
  draw_step(std::span(named).first(words.size() + 2), box, [this, d, draw = std::move(draw)] {
    Image& to = target();
    const Image* source = drawable_image(d);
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

// The first word of every record names the kind of step, so two kinds of step with the same
// arguments record different words.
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

// Switching to a drawable runs the recorded steps and stamps it before any draw goes into it.
// Switching back to the back buffer records nothing, and a dead drawable leaves the target as it
// was.
int Kit::set_draw_target(Handle drawable) {
  if (drawable != kNoHandle && !state_->drawables.get(drawable)) return -1;
  if (drawable != kNoHandle) state_->drawable_changing(drawable);
  state_->draw_target = drawable;
  return 0;
}

// Reading the back buffer runs the recorded steps first, which sets ran_early, so the next present
// redraws the whole screen.
const Image& Kit::back_buffer() const {
  state_->run_pending();
  return state_->back_buffer;
}

void Kit::clear_screen() {
  state_->draw_step({kClear},
                    state_->on_screen(0, 0, state_->back_buffer.width, state_->back_buffer.height),
                    [this] {
                      Image& target = state_->target();
                      // The fill covers only renderer.area of the target, not necessarily the
                      // whole image.
                      const render::Box b = state_->renderer.area(target);
                      for (int y = b.y0; y < b.y1; ++y)
                        std::fill_n(&target.at(b.x0, y), b.x1 - b.x0, Pixel{0, 0, 0, 255});
                    });
}

// This frame's record is compared with the one last shown. An identical record with nothing run
// early drops the pending steps and presents the back buffer as it stands. Otherwise the steps are
// rasterised clipped to where the two records differ, or to the whole screen when the shown record
// can't be trusted, and the new record becomes the shown one.
void Kit::present() {
  FrameRecord& f = state_->frame;
  const Image& screen = state_->back_buffer;
  const render::Box whole{0, 0, screen.width, screen.height};
  const bool unchanged = f.shown_known && !f.ran_early && f.next == f.shown;
  // Where this frame can differ from the one on the screen.
  render::Box changed = whole;
  if (unchanged) {
    // The same draws of the same pixels: the back buffer would come out as it is.
    f.pending.clear();
    changed = {};
  } else {
    if (f.shown_known && !f.ran_early) changed = changed_box(f.shown, f.next);
    // Every step runs, so the renderer ends in the blend state the frame leaves.
    state_->rasterise(changed);
    f.shown.words.swap(f.next.words);
    f.shown.steps.swap(f.next.steps);
    f.shown_known = true;
  }
  f.next.clear();
  f.ran_early = false;
  // Before the kit has started, frames are still recorded and rasterised, but nothing goes to the
  // backend.
  if (!state_->started) return;
  // An empty box means no pixel changed. A backend that can present part of the screen gets only
  // the changed box, and any other backend gets the whole back buffer.
  if (changed.empty()) {
    backend_->present_unchanged(screen);
  } else if (auto* region = dynamic_cast<RegionPresent*>(backend_.get());
             region && changed != whole) {
    region->present_region(screen, changed);
  } else {
    backend_->present(screen);
  }
}

// The box's far edge is computed in 64 bits, so a coordinate near the int range doesn't overflow.
int Kit::draw(Handle d, int x, int y, bool transparent) {
  const Image* src = state_->drawable_image(d);
  if (!src) return -1;
  return state_->draw_drawable(
      d, {kDraw, x, y, transparent},
      state_->on_screen(x, y, int64_t(x) + src->width, int64_t(y) + src->height),
      [this, x, y, transparent](Image& target, const Image& src) {
        state_->renderer.draw(target, src, x, y, transparent);
      });
}

// min and max order the corners, so a mirrored stretch with x1 = 100 and x2 = 20 still changes the
// box 20..100.
int Kit::draw_stretched(Handle d, int x1, int y1, int x2, int y2, bool transparent) {
  return state_->draw_drawable(
      d, {kStretched, x1, y1, x2, y2, transparent},
      state_->on_screen(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)),
      [=, this](Image& target, const Image& src) {
        state_->renderer.draw_stretched(target, src, x1, y1, x2, y2, transparent);
      });
}

int Kit::draw_rotated(Handle d, int cx, int cy, double scale, double angle, bool transparent) {
  const Image* src = state_->drawable_image(d);
  if (!src) return -1;
  // The pivot is the source's centre: a 64 by 48 drawable turns about 32, 24.
  const double px = src->width / 2.0, py = src->height / 2.0;
  return state_->draw_drawable(
      d, {kRotatedCentre, cx, cy, bits(scale), bits(angle), transparent},
      state_->renderer.rotated_box(*src, cx, cy, px, py, scale, angle, state_->on_screen_box()),
      [=, this](Image& target, const Image& src) {
        state_->renderer.draw_rotated(target, src, cx, cy, px, py, scale, angle, transparent);
      });
}

int Kit::draw_rotated_pivot(Handle d, int x, int y, int px, int py, double scale, double angle,
                            bool transparent) {
  const Image* src = state_->drawable_image(d);
  if (!src) return -1;
  return state_->draw_drawable(
      d, {kRotated, x, y, px, py, bits(scale), bits(angle), transparent},
      state_->renderer.rotated_box(*src, x, y, px, py, scale, angle, state_->on_screen_box()),
      [=, this](Image& target, const Image& src) {
        state_->renderer.draw_rotated(target, src, x, y, px, py, scale, angle, transparent);
      });
}

int Kit::draw_quad(Handle d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                   bool transparent) {
  const std::array<Point, 4> corners{Point{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  return state_->draw_drawable(d, {kQuad, x1, y1, x2, y2, x3, y3, x4, y4, transparent},
                               state_->renderer.quad_box(corners, state_->on_screen_box()),
                               [=, this](Image& target, const Image& src) {
                                 state_->renderer.draw_quad(target, src, corners, transparent);
                               });
}

int Kit::draw_cut(Handle d, int x, int y, int sx, int sy, int w, int h, bool transparent) {
  return state_->draw_drawable(d, {kCut, x, y, sx, sy, w, h, transparent},
                               state_->on_screen(x, y, int64_t(x) + w, int64_t(y) + h),
                               [=, this](Image& target, const Image& src) {
                                 state_->renderer.draw_cut(target, src, x, y, sx, sy, w, h,
                                                           transparent);
                               });
}

// The rule drawable's handle and stamp go into the words too, so a change to the rule picture also
// makes the frame differ.
int Kit::draw_rule_blend(Handle d, int x, int y, Handle rule, int threshold, int edge,
                         bool transparent) {
  const Image* src = state_->drawable_image(d);
  if (!src || !state_->drawables.get(rule)) return -1;
  return state_->draw_drawable(
      d, {kRuleBlend, x, y, rule, state_->stamp(rule), threshold, edge, transparent},
      state_->on_screen(x, y, int64_t(x) + src->width, int64_t(y) + src->height),
      [=, this](Image& target, const Image& src) {
        const Image* rule_image = state_->drawable_image(rule);
        if (!rule_image) return;
        // When the rule is the picture being drawn into, it is read from a copy; otherwise it is
        // read in place with no copy.
        const Image rule_copy = rule_image == &target ? *rule_image : Image();
        state_->renderer.draw_rule_blend(target, src, x, y,
                                         rule_copy.empty() ? *rule_image : rule_copy, threshold,
                                         edge, transparent);
      });
}

void Kit::fill_box(int x1, int y1, int x2, int y2, Pixel colour, bool filled) {
  // Colour is packed b, g, r, a from the low byte up: r 255, g 128, b 0, a 255 gives 0xFFFF8000.
  const int64_t packed = int64_t(colour.b) | int64_t(colour.g) << 8 | int64_t(colour.r) << 16 |
                         int64_t(colour.a) << 24;
  state_->draw_step(
      {kFillBox, x1, y1, x2, y2, packed, filled},
      state_->on_screen(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)),
      [=, this] { state_->renderer.fill_box(state_->target(), x1, y1, x2, y2, colour, filled); });
}

// The state is stored at once so steps recorded after this carry it, and an empty-box step is
// recorded so the renderer's blend changes at the same point when the steps run.
void Kit::set_blend(BlendMode mode, int alpha) {
  state_->blend_mode = mode;
  state_->blend_alpha = alpha;
  state_->draw_step({kBlend, int64_t(mode), alpha}, {},
                    [=, this] { state_->renderer.set_blend(mode, alpha); });
}

void Kit::set_brightness(int r, int g, int b) {
  state_->brightness[0] = r;
  state_->brightness[1] = g;
  state_->brightness[2] = b;
  state_->draw_step({kBrightness, r, g, b}, {},
                    [=, this] { state_->renderer.set_brightness(r, g, b); });
}

int Kit::text_width(std::string_view sjis) {
  return state_->renderer.text_width(sjis);
}

void Kit::draw_text(int x, int y, std::string_view sjis, Pixel colour) {
  const int64_t packed = int64_t(colour.b) | int64_t(colour.g) << 8 | int64_t(colour.r) << 16 |
                         int64_t(colour.a) << 24;
  // The text is copied so the recorded step owns its bytes after the caller's view is gone. Each
  // byte becomes one word, after a length word, so a text's record ends where its count says.
  const std::string text(sjis);
  std::vector<int64_t> words{kText, x, y, packed, int64_t(text.size())};
  words.insert(words.end(), text.begin(), text.end());
  state_->draw_step(
      words, state_->renderer.text_box(x, y, text, state_->on_screen_box()),
      [=, this] { state_->renderer.draw_text(state_->target(), x, y, text, colour); });
}

}  // namespace zefr
