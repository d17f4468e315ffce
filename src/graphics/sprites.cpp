// The sprite layer: the line-up (SPR) and free placement (CHAR) with their edits.
#include <algorithm>

#include "graphics/composites.h"
#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "graphics/picture_store.h"
#include "state/new_game.h"

namespace zefr {

using namespace gfx;

namespace {

enum Param : int {
  kParamSpriteMode = 204,
  kParamSpriteScale = 205,
  kParamSpriteBaselinePixels = 206,
  kParamSpriteOffset = 207,
};

// The y correction of a body h pixels high, by the game's vertical placement rule.
int vertical_term(const Engine& e, int h) {
  const auto& p = e.params.param;
  switch (p[kParamSpriteMode]) {
    case 0:
      return screen_h(e) + p[kParamSpriteOffset] - h;
    case 2:
      return p[kParamSpriteBaselinePixels] - h * p[kParamSpriteScale] / 100;
    default:
      return 0;
  }
}

void hide_slot(SpriteSlot& slot) {
  slot.layer_count = 0;
  slot.layers.fill(-1);
}

// The text after an "@" at byte 2 or later (not the second byte of a Shift-JIS pair) names a
// comic-symbol effect for the slot; it is cut off the name.
std::string split_effect(std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = uint8_t(name[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '@' && i >= 2) {
      std::string effect = name.substr(i + 1);
      name.resize(i);
      return effect;
    }
  }
  return {};
}

// Puts body `body` (a sprite-body cache index) into the slot, centred on x with the vertical
// placement rule applied below y.
void place_body(Engine& e, SpriteSlot& slot, int body, int x, int y) {
  const Image& src = *e.layers.sprite_bodies.entries[size_t(body)].source;
  slot.layers.fill(-1);
  slot.layers[0] = body;
  slot.layer_count = 1;
  slot.width = src.width;
  slot.height = src.height;
  slot.half_width = src.width / 2;
  slot.base_offset = vertical_term(e, src.height);
  slot.x = x - slot.half_width;
  slot.y = y + slot.base_offset;
  slot.centre_x = x;
  slot.centre_y = slot.y + src.height / 2;
}

// A composite: the body at its offset (a lone number moves it down), then up to six parts at
// their offsets from the body. A missing part ends the parts there.
void show_composite(Engine& e, SpriteSlot& slot, const std::string& name, int x, int y) {
  const auto pictures = find_composite(e, e.layers.sprite_sets, name);
  if (!pictures || pictures->empty()) return;
  const CompositePicture& b = pictures->front();
  const int dx = b.y == 0 ? 0 : b.x, dy = b.y == 0 ? b.x : b.y;
  const int body = request_cached(e, e.layers.sprite_bodies, b.name);
  if (body < 0) return;
  place_body(e, slot, body, x + dx, y + dy);
  for (size_t k = 1; k < pictures->size() && k < kSpriteLayers - 1; ++k) {
    const CompositePicture& part = (*pictures)[k];
    const int index = request_sprite_part(e, part.name);
    if (index < 0) return;
    slot.layers[k] = index;
    slot.layer_x[k] = part.x;
    slot.layer_y[k] = part.y;
    slot.layer_count = int(k) + 1;
  }
}

// Place i of a line-up of n takes the picture `name`.
void place_index(Engine& e, int i, int n, const std::string& name) {
  SpriteSlot& slot = e.layers.sprites[size_t(i)];
  const int X = sv(e, kSvLineUpX + kLineUpStart[n] + i);
  const int Y = sv(e, kSvLineUpY + kLineUpStart[n] + i);
  slot.alpha = 255;
  slot.zoom = 0;
  sv(e, kSvFade + i) = sv(e, kSvDefaultFade + i) * 256;
  sv(e, kSvMoveX + i) = 0;
  sv(e, kSvMoveY + i) = 0;
  if (is_composite(name)) return show_composite(e, slot, name, X, Y);
  const int body = request_cached(e, e.layers.sprite_bodies, name);
  if (body >= 0) place_body(e, slot, body, X, Y);
}

// The place's manpu effect starts once the place has its position; a name without one
// releases it. A game being loaded brings its effects back itself, so then only the release
// is done.
void show_index(Engine& e, int i, int n, const std::string& raw) {
  SpriteSlot& slot = e.layers.sprites[size_t(i)];
  std::string name = normalise_name(e, raw);
  slot.name = raw;
  if (name.empty()) {
    hide_slot(slot);
    return start_manpu(e, "", i);
  }
  const std::string effect = split_effect(name);
  place_index(e, i, n, name);
  if (effect.empty() || e.save.restoring == 0) start_manpu(e, effect, i);
}

// While a composite moves it is drawn as one picture: the body with its parts laid in.
void flatten_slot(Engine& e, SpriteSlot& slot) {
  if (slot.layer_count <= 1 || slot.layers[0] < 0) return;
  Image flat = *e.layers.sprite_bodies.entries[size_t(slot.layers[0])].source;
  for (int k = 1; k < slot.layer_count && k < kSpriteLayers; ++k) {
    if (slot.layers[size_t(k)] < 0) continue;
    const Image& part = *e.layers.sprite_parts.entries[size_t(slot.layers[size_t(k)])].source;
    blend_picture_keep_coverage(flat, slot.layer_x[size_t(k)], slot.layer_y[size_t(k)], part);
  }
  remake_drawable(e, slot.flattened_drawable, flat);
}

}  // namespace

void show_line_up(Engine& e, std::span<const std::string> names, int trans) {
  if (colour_filter_changed(e)) {
    empty_cache(e, e.layers.sprite_bodies);
    empty_cache(e, e.layers.sprite_parts);
  }
  const int n = int(std::min<size_t>(names.size(), 5));
  for (int i = 0; i < n; ++i) show_index(e, i, n, names[size_t(i)]);
  e.layers.sprite_count = n;
  // A line-up that arrives while something already holds the script marks that with busy 3.
  const bool was_busy = e.modes.busy != 0;
  if (trans >= 0) start_transition(e, trans);
  if (was_busy) e.modes.busy = 3;
}

void clear_sprites(Engine& e, int trans) {
  for (int i = 0; i < kManpuSlots; ++i) start_manpu(e, "", i);
  empty_cache(e, e.layers.sprite_bodies);
  empty_cache(e, e.layers.sprite_parts);
  e.layers.sprite_count = 0;
  start_transition(e, trans);
}

void place_sprite(Engine& e, int slot_number, std::string_view raw, int x, int y) {
  if (slot_number < 0 || slot_number >= kSpriteSlotCount) return;
  const std::string name = normalise_name(e, raw);
  const int body = request_cached(e, e.layers.sprite_bodies, name);
  if (body < 0) return;
  SpriteSlot& slot = e.layers.sprites[size_t(slot_number)];
  slot.name = std::string(raw);
  slot.requested_x = x;
  slot.requested_y = y;
  place_body(e, slot, body, x, y);
  slot.alpha = 255;
  e.layers.sprite_count = -1;
}

void remove_sprite(Engine& e, int slot) {
  if (slot == 255 || slot == -1) {
    clear_sprites(e, 0);
    for (SpriteSlot& s : e.layers.sprites) {
      s.layers[0] = -1;
      s.name.clear();
    }
    return;
  }
  if (slot < 0 || slot >= kSpriteSlotCount) return;
  e.layers.sprites[size_t(slot)].layers[0] = -1;
  e.layers.sprites[size_t(slot)].name.clear();
}

void move_sprite(Engine& e, int index, int x, int y) {
  if (index < 0 || index >= kSpriteSlotCount) return;
  SpriteSlot& s = e.layers.sprites[size_t(index)];
  s.x = x - s.half_width;
  s.y = y + s.base_offset;
}

void set_sprite_alpha(Engine& e, int slot, int alpha) {
  if (slot < 0 || slot >= kSpriteSlotCount) return;
  e.layers.sprites[size_t(slot)].alpha = alpha & 0xFF;
}

void set_sprite_zoom(Engine& e, int slot, int percent) {
  if (slot < 0 || slot >= kSpriteSlotCount) return;
  e.layers.sprites[size_t(slot)].zoom = percent;
}

void set_line_up_depth(Engine& e, int speed, std::span<const int> levels) {
  e.layers.depth_speed = speed;
  if (!levels.empty()) sv(e, kSvDepthCount) = int32_t(levels.size());
  for (size_t k = 0; k < 5; ++k) {
    const bool given = k < levels.size();
    if (given || levels.empty())
      e.layers.sprites[k].depth_zoom = given ? 256 + 64 * levels[k] : 256;
  }
}

void set_line_up(Engine& e, int kind, int count, std::span<const int32_t> values) {
  if (kind == 3) return reset_display_defaults(e);
  if (kind < 0 || kind > 2) return;
  if (kind < 2 && (count < 1 || count > 5)) return;
  const int base = kind == 0   ? kSvLineUpX + kLineUpStart[count]
                   : kind == 1 ? kSvLineUpY + kLineUpStart[count]
                               : kSvDefaultFade;
  const size_t limit = kind == 2 ? 5 : size_t(count);
  for (size_t k = 0; k < values.size() && k < limit; ++k)
    if (values[k] != 32767) sv(e, base + int(k)) = values[k];
}

void animate_sprite(Engine& e, Motion kind, int index, int dur, int x, int y) {
  if (index < 0 || index >= 5) return;
  int32_t& move_x = sv(e, kSvMoveX + index);
  int32_t& move_y = sv(e, kSvMoveY + index);
  int32_t& fade = sv(e, kSvFade + index);
  const int start_x = kind == Motion::In ? x : move_x / 256;
  const int start_y = kind == Motion::In ? y : move_y / 256;
  const int end_x = kind == Motion::In ? 0 : x, end_y = kind == Motion::In ? 0 : y;
  const int steps = duration_steps(e, dur);
  SpriteSlot& slot = e.layers.sprites[size_t(index)];
  if (steps > 0) {
    flatten_slot(e, slot);
    const int inc_x = (end_x - start_x) / steps, inc_y = (end_y - start_y) / steps;
    e.timing.frame_skip = 0;
    for (int s = 0; s < steps;) {
      move_x = (start_x + s * inc_x) * 256;
      move_y = (start_y + s * inc_y) * 256;
      fade = (kind == Motion::In    ? (s + 1) * 255 / steps
              : kind == Motion::Out ? (steps - s) * 255 / steps
                                    : 255) *
             256;
      const int skipped = e.hooks.run_blocking_frame ? e.hooks.run_blocking_frame() : 0;
      s += 1 + skipped;
    }
  }
  move_x = end_x * 256;
  move_y = end_y * 256;
  fade = (kind == Motion::Out ? 0 : 255) * 256;
  free_drawable(e, slot.flattened_drawable);
}

}  // namespace zefr
