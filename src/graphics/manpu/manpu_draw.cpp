// Drawing the manpu slots of one layer: the sub-pictures, then the main frame flat, scaled and
// turned in the plane, or turned about the X and Y axes in perspective.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "graphics/manpu/manpu_slot_ops.h"

namespace zefr {

using namespace manpu;

namespace {

constexpr double kTurnUnit = std::numbers::pi / 128;  // 256 units per full turn

const ManpuFrame* frame_of(const ManpuSlot& slot, int frame) {
  if (frame < 1 || frame > slot.frame_count) return nullptr;
  const ManpuFrame& f = slot.frames[size_t(frame - 1)];
  return f.drawable >= 0 ? &f : nullptr;
}

// Centre at (cx, cy), top-left placed, or scaled and turned when zoom or rotation ask for it.
void draw_flat(Engine& e, const ManpuFrame& f, int cx, int cy, int zoom, int rotation) {
  if (zoom != 1000 || rotation != 0)
    e.kit.draw_rotated(f.drawable, cx, cy, zoom / 1000.0, rotation * kTurnUnit, true);
  else
    e.kit.draw(f.drawable, cx - f.width / 2, cy - f.height / 2, true);
}

void draw_sub_pictures(Engine& e, const ManpuSlot& slot, int ox, int oy) {
  for (const ManpuSubPicture& sub : slot.subs) {
    const ManpuFrame* f = frame_of(slot, sub.frame);
    if (f == nullptr) continue;
    e.kit.set_blend(BlendMode::Alpha, std::clamp(sub.alpha, 0, 255));
    if (slot.corner_placed)
      e.kit.draw(f->drawable, ox + sub.x, oy + sub.y, true);
    else
      draw_flat(e, *f, ox + slot.anchor_x + sub.x, oy + slot.anchor_y + sub.y, sub.zoom,
                sub.rotation);
  }
}

struct Point {
  int x, y;
};

// The frame's corners turned in the plane, about the vertical and the horizontal axis, and
// projected from `distance`; the frame drawn on them, its back side when it shows its back.
void draw_turned(Engine& e, const ManpuSlot& slot, const ManpuFrame& f, int ox, int oy) {
  if (slot.distance == 0) return;  // no projection from the eye's own place
  const int a = f.width * slot.zoom / 2000, b = f.height * slot.zoom / 2000;
  const double r = slot.rotation * kTurnUnit, q = slot.turn_y * kTurnUnit,
               p = slot.turn_x * kTurnUnit, d = slot.distance;
  const int corners[4][2] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
  Point at[4];
  for (int k = 0; k < 4; ++k) {
    const double x = corners[k][0], y = corners[k][1];
    const double x1 = x * std::cos(r) - y * std::sin(r), y1 = x * std::sin(r) + y * std::cos(r);
    const double x2 = x1 * std::cos(q), z1 = -x1 * std::sin(q);
    const double y2 = y1 * std::cos(p) - z1 * std::sin(p), z2 = y1 * std::sin(p) + z1 * std::cos(p);
    at[k] = {int((d + z2) * x2 / d + ox + slot.anchor_x + slot.x),
             int((d + z2) * y2 / d + oy + slot.anchor_y + slot.y)};
  }
  const bool flip_x = at[0].x > at[1].x, flip_y = at[0].y > at[3].y;
  const ManpuFrame* back = frame_of(slot, slot.frame + 1);
  const ManpuFrame* shown = &f;
  int order[4] = {0, 1, 2, 3};
  if (flip_x && flip_y) {
    order[0] = 2, order[1] = 3, order[2] = 0, order[3] = 1;
  } else if ((flip_x || flip_y) && back != nullptr) {
    shown = back;
    if (flip_x)
      order[0] = 1, order[1] = 0, order[2] = 3, order[3] = 2;
    else
      order[0] = 3, order[1] = 2, order[2] = 1, order[3] = 0;
  }
  const Point &c0 = at[order[0]], &c1 = at[order[1]], &c2 = at[order[2]], &c3 = at[order[3]];
  e.kit.draw_quad(shown->drawable, c0.x, c0.y, c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, true);
}

void draw_slot(Engine& e, ManpuSlot& slot) {
  const int ox = gfx::origin_x(e), oy = gfx::origin_y(e);
  draw_sub_pictures(e, slot, ox, oy);
  if (slot.frame == 0) return;
  if (slot.on_demand) bring_in_frame(e, slot);
  const ManpuFrame* f = frame_of(slot, slot.frame);
  if (f == nullptr) return;
  e.kit.set_blend(BlendMode::Alpha, std::clamp(slot.alpha, 0, 255));
  if (slot.turn_x != 0 || slot.turn_y != 0) return draw_turned(e, slot, *f, ox, oy);
  draw_flat(e, *f, ox + slot.anchor_x + slot.x + e.manpu.extra_x,
            oy + slot.anchor_y + slot.y + e.manpu.extra_y, slot.zoom, slot.rotation);
}

}  // namespace

void draw_manpu_layer(Engine& e, int layer) {
  for (ManpuSlot& slot : e.manpu.slots)
    if (slot.state != kManpuIdle && slot.layer == layer) draw_slot(e, slot);
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr
