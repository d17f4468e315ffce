// The screen shake (SHAKE): a whole-screen or background-only offset that dies down.
#include "graphics/effects.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"

namespace zefr {

using namespace gfx;

void start_shake(Engine& e, int kind, int amplitude, int duration) {
  Shake& shake = e.layers.shake;
  // Kinds are stored one higher, so a stored 0 means no shake is running; the kinds update_shake
  // draws are 1 to 4.
  shake.kind = (kind & 0xFF) + 1;
  shake.amplitude = (amplitude & 0xFF) == 0 ? 10 : amplitude & 0xFF;
  const int ms = (duration & 0xFF) == 0 ? 80 : duration & 0xFF;
  // Each counter step lasts three update_shake calls; the default 80 gives 8 steps, or 4 in skip
  // mode, and anything under 10 (or 20 when skipping) comes out as 0 and is raised to 2.
  shake.counter = ms / (e.modes.skip_mode != 0 ? 20 : 10);
  if (shake.counter == 0) shake.counter = 2;
  shake.initial = shake.counter;
  shake.frame = 0;
  e.modes.busy = 1;
}

namespace gfx {

void update_shake(Engine& e) {
  Shake& shake = e.layers.shake;
  shake.x = shake.y = shake.background_x = shake.background_y = 0;
  if (shake.kind == 0 || shake.initial <= 0) return;
  const int amp = shake.amplitude;
  auto swing = [&] { return int(next_random(e) % uint32_t(2 * amp)) - amp; };
  switch (shake.kind) {
    case 1:
    case 2: {
      // The offset shrinks with the counter and flips sign on odd counts: amplitude 10 at counter
      // 4 of 8 gives 5.
      int offset = amp * shake.counter / shake.initial;
      if (shake.counter & 1) offset = -offset;
      (shake.kind == 1 ? shake.x : shake.y) = offset;
      break;
    }
    case 3:
      shake.x = swing() * shake.counter / shake.initial;
      shake.y = swing() * shake.counter / shake.initial;
      break;
    case 4:
      shake.background_x = swing();
      shake.background_y = swing();
      break;
    default:
      break;
  }
  // When the counter runs out, the shake ends and the busy mark it set is released.
  if (++shake.frame < 3) return;
  shake.frame = 0;
  if (--shake.counter > 0) return;
  shake.kind = 0;
  e.modes.busy = 0;
}

}  // namespace gfx
}  // namespace zefr
