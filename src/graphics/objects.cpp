// The 32 numbered objects: their fields live in the S bank (level, x, y, alpha and three
// cleared values per object), their pictures here.
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

namespace {
// Field indices within one object's block, used with object_field; fields 4 to 6 are the cleared
// values.
enum ObjectField : int { kLevel = 0, kX = 1, kY = 2, kAlpha = 3 };

bool valid(int n) {
  return n >= 0 && n < kObjectCount;
}

// Loads the picture under the object's normalised name and remakes its drawable from whatever the
// store returns.
void load_object_picture(Engine& e, int n) {
  ObjectPicture& obj = e.layers.objects[size_t(n)];
  obj.image = load_stored_picture(e, normalise_name(e, obj.name));
  remake_drawable(e, obj.drawable, obj.image);
}
}  // namespace

// An object starts at level 2 and alpha 255, and its fields 4 to 6 are zeroed; an n outside the
// object range is ignored.
void set_object(Engine& e, int n, std::string_view name, int x, int y) {
  if (!valid(n)) return;
  object_field(e, n, kLevel) = 2;
  object_field(e, n, kX) = x;
  object_field(e, n, kY) = y;
  object_field(e, n, kAlpha) = 255;
  for (int f = 4; f <= 6; ++f) object_field(e, n, f) = 0;
  e.layers.objects[size_t(n)].name = std::string(name);
  load_object_picture(e, n);
}

void delete_object(Engine& e, int n) {
  // 255 and -1 both mean every object; level 0 marks an object unused, so reload_objects skips it.
  const bool all = n == 255 || n == -1;
  if (!all && !valid(n)) return;
  for (int i = 0; i < kObjectCount; ++i) {
    if (!all && i != n) continue;
    ObjectPicture& obj = e.layers.objects[size_t(i)];
    free_drawable(e, obj.drawable);
    obj.image = {};
    obj.name.clear();
    object_field(e, i, kLevel) = 0;
  }
}

void set_object_fields(Engine& e, int n, std::span<const int32_t> values) {
  if (!valid(n)) return;
  // Values fill fields 1 to 5 in order (x, y, alpha, then the first two cleared values); values
  // past five are ignored, and fields past a short span keep their values.
  for (size_t k = 0; k < values.size() && k < 5; ++k) object_field(e, n, 1 + int(k)) = values[k];
}

void animate_object(Engine& e, Motion kind, int n, int dur, int x, int y) {
  if (!valid(n)) return;
  int32_t& ox = object_field(e, n, kX);
  int32_t& oy = object_field(e, n, kY);
  int32_t& alpha = object_field(e, n, kAlpha);
  // In moves from the given point to the object's current place while alpha rises; other kinds
  // move from the current place to the given point, Out fading alpha down and the rest keeping
  // 255.
  const int set_x = ox, set_y = oy;
  const int start_x = kind == Motion::In ? x : set_x, start_y = kind == Motion::In ? y : set_y;
  const int end_x = kind == Motion::In ? set_x : x, end_y = kind == Motion::In ? set_y : y;
  const int steps = duration_steps(e, dur);
  if (steps > 0) {
    // Integer increments leave a remainder that the final assignment makes up: from 0 to 100 in 30
    // steps, inc is 3, the last frame sits at 87, then x becomes 100.
    const int inc_x = (end_x - start_x) / steps, inc_y = (end_y - start_y) / steps;
    e.timing.frame_skip = 0;
    for (int s = 0; s < steps;) {
      ox = start_x + s * inc_x;
      oy = start_y + s * inc_y;
      alpha = kind == Motion::In    ? (s + 1) * 255 / steps
              : kind == Motion::Out ? (steps - s) * 255 / steps
                                    : 255;
      // Without the hook no frame runs and s advances by one per pass; with it, frames the hook
      // reports skipped are skipped in s too.
      const int skipped = e.hooks.run_blocking_frame ? e.hooks.run_blocking_frame() : 0;
      s += 1 + skipped;
    }
  }
  // The end state is set even when steps is 0, so a zero duration jumps straight there.
  ox = end_x;
  oy = end_y;
  alpha = kind == Motion::Out ? 0 : 255;
}

// Only objects with a non-zero level get their pictures loaded again.
void reload_objects(Engine& e) {
  for (int n = 0; n < kObjectCount; ++n)
    if (object_field(e, n, kLevel) != 0) load_object_picture(e, n);
}

}  // namespace zefr
