// The manpu slots over time: the per-frame update, release and chaining, and the reset a
// loaded game starts from.
#include <climits>

#include "graphics/manpu.h"
#include "graphics/manpu/manpu_engine.h"
#include "graphics/manpu/manpu_slot_ops.h"

namespace zefr {

using namespace manpu;

namespace {

// The background shake an effect asks for runs until it is switched off or a slot released.
void background_shake(Engine& e, bool on) {
  Shake& shake = e.layers.shake;
  if (!on) {
    // Stops only a shake this code started, as e.manpu.shaking records.
    if (e.manpu.shaking) shake.kind = 0;
    e.manpu.shaking = false;
    return;
  }
  shake.kind = 4;
  shake.amplitude = 5;
  // A counter this large keeps the shake going until it is switched off.
  shake.counter = shake.initial = INT_MAX / 2;
  shake.frame = 0;
  e.manpu.shaking = true;
}

void release_slot(Engine& e, int i, bool chain) {
  ManpuSlot& slot = e.manpu.slots[size_t(i)];
  // The object mode, the shake and the extra offset are cleared even when the slot is already
  // idle.
  e.modes.object_mode = 0;
  background_shake(e, false);
  e.manpu.extra_x = e.manpu.extra_y = 0;
  slot.name_in_use.clear();
  if (slot.state == kManpuIdle) return;
  free_frames(e, slot);
  slot.frame_count = 0;
  slot.state = kManpuIdle;
  slot.current.clear();
  // The chained effect starts in the same slot.
  if (chain && !slot.chain.empty()) start_manpu(e, std::string(slot.chain), i);
}

}  // namespace

namespace manpu {

Outside outside(Engine& e) {
  return {e.modes.object_mode, [&e](bool on) { background_shake(e, on); },
          [&e](const std::string& name) {
            if (e.hooks.play_pooled_sound) e.hooks.play_pooled_sound(name);
          }};
}

}  // namespace manpu

void release_manpu(Engine& e, int slot) {
  // -1 releases all slots without chaining; any other number out of range does nothing.
  if (slot >= 0 && slot < kManpuSlots) return release_slot(e, slot, true);
  if (slot != -1) return;
  for (int i = 0; i < kManpuSlots; ++i) release_slot(e, i, false);
}

void reset_all_manpu(Engine& e) {
  release_manpu(e, -1);
  for (ManpuSlot& slot : e.manpu.slots) {
    reset_slot(e, slot);
    slot.current.clear();
    slot.base.clear();
  }
}

void update_manpu(Engine& e) {
  const Outside out = outside(e);
  // A frame_skip of 2 makes three updates per call.
  for (int pass = 0; pass <= e.timing.frame_skip; ++pass)
    for (int i = 0; i < kManpuSlots; ++i)
      if (update_slot(e.manpu.slots[size_t(i)], out) == kEnded) release_slot(e, i, true);
}

void run_manpu_until_free(Engine& e) {
  // At most 1000 updates are run, in case the mode never clears.
  for (int n = 0; n < 1000 && e.modes.object_mode != 0; ++n) update_manpu(e);
}

void rebuild_manpu_drawables(Engine& e) {
  for (ManpuSlot& slot : e.manpu.slots) {
    for (ManpuFrame& f : slot.frames) {
      if (f.drawable >= 0) e.kit.free_drawable(f.drawable);
      // A frame whose image was freed, as the previous frame is in load-on-demand mode, comes back
      // with -1.
      f.drawable = f.image.empty() ? -1 : e.kit.make_drawable(f.image);
    }
  }
}

}  // namespace zefr
