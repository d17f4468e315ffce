// The frame composer: every layer of the frame, in its fixed order, into the back buffer.
#include <algorithm>
#include <vector>

#include "graphics/animation.h"
#include "graphics/effects.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "graphics/scene_layers.h"

namespace zefr {

using namespace gfx;

namespace {

// Draw order of line-up indices by selector S50, for 3, 4 and 5 sprites.
constexpr int kOrder3[5][3] = {{0, 2, 1}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 1, 2}};
constexpr int kOrder4[5][4] = {
    {0, 3, 1, 2}, {0, 3, 2, 1}, {0, 3, 1, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}};
constexpr int kOrder5[5][5] = {
    {0, 4, 1, 3, 2}, {0, 4, 3, 2, 1}, {0, 4, 1, 2, 3}, {4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}};

// Selectors outside 0..4 or a single sprite keep the order as given. For two sprites an odd
// selector swaps them. For example n 3, selector 0, k 1 gives index 2.
int line_up_index(int n, int selector, int k) {
  if (selector < 0 || selector > 4 || n == 1) return k;
  switch (n) {
    case 2:
      return selector & 1 ? 1 - k : k;
    case 3:
      return kOrder3[selector][k];
    case 4:
      return kOrder4[selector][k];
    // Five sprites use kOrder5. line_up_order stops k at 5, so more sprites still index only this
    // table's rows.
    default:
      return kOrder5[selector][k];
  }
}

struct Offset {
  int x, y;
};

void draw_background(Engine& e, Offset at) {
  BackgroundLayer& bg = e.layers.background;
  const Shake& shake = e.layers.shake;
  const int mode = sv(e, kSvBackgroundMode);
  // The sequence is drawn at the bare origin, so shake does not move it.
  if (mode == kBgSequence) return draw_background_sequence(e, origin_x(e), origin_y(e));
  if (mode == kBgZoomed || mode == kBgZoomEnding) {
    // The glide advances one step per composed frame, so its speed follows the frame rate.
    if (sv(e, kSvZoomSteps) > 0) {
      sv(e, kSvZoomCentreX) += sv(e, kSvZoomStepX);
      sv(e, kSvZoomCentreY) += sv(e, kSvZoomStepY);
      sv(e, kSvZoom) += sv(e, kSvZoomStepZoom);
      // At the last step the centre snaps to the target, dropping the error from the truncated
      // step sizes. The zoom value does not snap.
      if (--sv(e, kSvZoomSteps) == 0) {
        sv(e, kSvZoomCentreX) = sv(e, kSvZoomTargetX);
        sv(e, kSvZoomCentreY) = sv(e, kSvZoomTargetY);
      }
    }
    if (bg.zoom_drawable < 0) return;
    // The picture point (cx, cy) lands at the screen centre, and each pixel spans z/1000 screen
    // pixels. With z 2000, w 640, cx 320 on a 640 screen, the left edge is 320 - 640 = -320 and
    // the right edge is 320 + 640 = 960, twice the size.
    const int64_t z = sv(e, kSvZoom) / 256, cx = sv(e, kSvZoomCentreX) / 256,
                  cy = sv(e, kSvZoomCentreY) / 256;
    const int64_t w = bg.zoom_image->width, h = bg.zoom_image->height;
    const int hw = screen_w(e) / 2, hh = screen_h(e) / 2;
    e.kit.draw_stretched(bg.zoom_drawable, at.x + hw - int(z * cx / 1000),
                         at.y + hh - int(z * cy / 1000), at.x + hw + int((w - cx) * z / 1000),
                         at.y + hh + int((h - cy) * z / 1000), false);
    return;
  }
  // The plain background moves by the frame shake plus its own background shake.
  const int x = at.x + shake.background_x, y = at.y + shake.background_y;
  if (bg.drawable >= 0 && e.kit.draw(bg.drawable, x, y, false) != 0)
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "描画エラー:" + bg.name);
  for (const BackgroundPart& part : bg.parts) {
    const CachedDrawable& c = e.layers.background_parts.entries[size_t(part.cache_index)];
    // The base is drawn opaque, and its parts with their alpha.
    if (c.drawable >= 0) e.kit.draw(c.drawable, x + part.x, y + part.y, true);
  }
}

void draw_objects(Engine& e, int level, Offset at) {
  for (int n = 0; n < kObjectCount; ++n) {
    // Object field 0 chooses the level, fields 1 and 2 the position, and the low byte of field 3
    // the opacity.
    if (object_field(e, n, 0) != level) continue;
    const int d = e.layers.objects[size_t(n)].drawable;
    if (d < 0) continue;
    e.kit.set_blend(BlendMode::Alpha, object_field(e, n, 3) & 0xFF);
    e.kit.draw(d, at.x + object_field(e, n, 1), at.y + object_field(e, n, 2), true);
  }
  // The blend is restored to opaque for the layers that follow.
  e.kit.set_blend(BlendMode::None, 255);
}

// A line-up place's layers land at their offsets from the body, scaled about the body's feet
// by the place's depth.
struct PlaceScale {
  int x, y;  // the body's top-left on the screen
  int width, height;
  int zoom;  // x 256

  void draw(Engine& e, int drawable, int dx, int dy, int w, int h) const {
    if (zoom == 256) {
      e.kit.draw(drawable, x + dx, y + dy, true);
      return;
    }
    // Offsets are scaled toward the feet, the bottom centre of the body. For a 200×400 body at
    // (100, 50) with zoom 128, the feet are at (200, 450), and the layer at offset (0, 0) starts
    // at (150, 250), 100 wide.
    const int feet_x = x + width / 2, feet_y = y + height;
    const int x1 = feet_x + (x + dx - feet_x) * zoom / 256;
    const int y1 = feet_y + (y + dy - feet_y) * zoom / 256;
    e.kit.draw_stretched(drawable, x1, y1, x1 + w * zoom / 256, y1 + h * zoom / 256, true);
  }
};

void draw_body(Engine& e, SpriteSlot& slot, const PlaceScale& place) {
  CachedDrawable& body = e.layers.sprite_bodies.entries[size_t(slot.layers[0])];
  // An age of 0 is left as it is. Any other age is set back to 4 when drawn, and to 8 for parts.
  if (body.age != 0) body.age = 4;
  // A flattened drawable stands in for the body and all its parts.
  if (slot.flattened_drawable >= 0) {
    place.draw(e, slot.flattened_drawable, 0, 0, slot.width, slot.height);
    return;
  }
  place.draw(e, body.drawable, 0, 0, slot.width, slot.height);
  // Layer 0 is the body. Parts run from 1 below both layer_count and kSpriteLayers, and negative
  // entries are skipped.
  for (int k = 1; k < slot.layer_count && k < kSpriteLayers; ++k) {
    if (slot.layers[size_t(k)] < 0) continue;
    CachedDrawable& part = e.layers.sprite_parts.entries[size_t(slot.layers[size_t(k)])];
    if (part.age != 0) part.age = 8;
    place.draw(e, part.drawable, slot.layer_x[size_t(k)], slot.layer_y[size_t(k)],
               part.source->width, part.source->height);
  }
}

// The order selector's order, then nearer places (a greater depth) in front.
std::vector<int> line_up_order(Engine& e, int n) {
  std::vector<int> order;
  for (int k = 0; k < n && k < 5; ++k) order.push_back(line_up_index(n, sv(e, kSvDrawOrder), k));
  // The stable sort keeps the selector order among equal depths. A smaller depth_zoom is drawn
  // first, so a greater one lands in front.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return e.layers.sprites[size_t(a)].depth_zoom < e.layers.sprites[size_t(b)].depth_zoom;
  });
  return order;
}

void draw_sprites(Engine& e, Offset at) {
  Layers& layers = e.layers;
  const int n = layers.sprite_count;
  if (n > 0) {
    for (const int i : line_up_order(e, n)) {
      SpriteSlot& slot = layers.sprites[size_t(i)];
      if (slot.layer_count <= 0 || slot.layers[0] < 0) continue;
      // The fade value is in 1/256 units and is clamped to an alpha of 0..255.
      e.kit.set_blend(BlendMode::Alpha, std::clamp(sv(e, kSvFade + i) / 256, 0, 255));
      const PlaceScale place{at.x + slot.x + sv(e, kSvMoveX + i) / 256,
                             at.y + slot.y + sv(e, kSvMoveY + i) / 256, slot.width, slot.height,
                             slot.depth_zoom};
      draw_body(e, slot, place);
    }
    return;
  }
  // A count of -1 draws every slot that has a body by its own alpha, at its position plus nudge,
  // or at a percent zoom about its centre. Zoom 150 on a 200-wide body draws it 300 wide, from
  // centre - 150.
  if (n != -1) return;
  for (SpriteSlot& slot : layers.sprites) {
    if (slot.layers[0] < 0) continue;
    e.kit.set_blend(BlendMode::Alpha, slot.alpha);
    const CachedDrawable& body = layers.sprite_bodies.entries[size_t(slot.layers[0])];
    if (slot.zoom == 0) {
      e.kit.draw(body.drawable, at.x + slot.x + slot.nudge_x, at.y + slot.y + slot.nudge_y, true);
    } else {
      const int w = slot.width * slot.zoom / 100, h = slot.height * slot.zoom / 100;
      const int x = at.x + slot.centre_x - w / 2, y = at.y + slot.centre_y - h / 2;
      e.kit.draw_stretched(body.drawable, x, y, x + w, y + h, true);
    }
  }
}

void draw_overlay(Engine& e, Offset at) {
  if (e.layers.overlay.drawable >= 0) e.kit.draw(e.layers.overlay.drawable, at.x, at.y, true);
}

// The galleries, the staff roll, the selection tree and the battle draw themselves through
// `hooks.draw_scene` in place of the layers.
bool scene_draws_itself(const Engine& e) {
  // For these scenes no layer is drawn at all.
  switch (e.modes.scene) {
    case kSceneGallery:
    case kSceneStaffRoll:
    case kSceneSelectionTree:
    case kSceneBattle:
      return true;
    default:
      return false;
  }
}

void draw_margins(Engine& e) {
  const int ox = origin_x(e), oy = origin_y(e);
  // Margins exist only when the game screen is offset inside the kit screen.
  if (ox == 0 && oy == 0) return;
  const int w = e.kit.screen_width(), h = e.kit.screen_height();
  const Pixel black{0, 0, 0, 255};
  if (ox > 0) {
    e.kit.fill_box(0, 0, ox, h, black);
    // The right margin runs from the end of the game screen to the kit's width. The bottom margin
    // below does the same for height.
    e.kit.fill_box(ox + screen_w(e), 0, w, h, black);
  }
  if (oy > 0) {
    e.kit.fill_box(0, 0, w, oy, black);
    e.kit.fill_box(0, oy + screen_h(e), w, h, black);
  }
}

void check_probe(Engine& e) {
  Layers& layers = e.layers;
  // The 1×1 probe is made lazily. A failed draw of it is taken as a display reset, reported, and
  // the probe is remade on the next frame.
  if (layers.probe < 0) layers.probe = e.kit.make_drawable(Image(1, 1));
  if (e.kit.draw(layers.probe, 0, 0, true) != 0) {
    report_unbuilt_step(e, "display reset");
    layers.probe = -1;
  }
}

}  // namespace

void compose_graphics_frame(Engine& e) {
  Kit& kit = e.kit;
  kit.clear_screen();
  kit.set_blend(BlendMode::None, 255);
  kit.set_brightness(255, 255, 255);
  check_probe(e);
  if (scene_draws_itself(e)) {
    if (e.hooks.draw_scene)
      e.hooks.draw_scene();
    else
      report_unbuilt_step(e, "scene drawing");
  } else if (draw_animation(e)) {
    // An animation replaces every layer and skips the transition, close_finished_movie and the
    // system menus. Only the margins are drawn.
    return draw_margins(e);
  } else {
    update_shake(e);
    const Offset at{origin_x(e) + e.layers.shake.x, origin_y(e) + e.layers.shake.y};
    draw_background(e, at);
    // Choices are drawn twice: once below the objects (false) and once above the window (true).
    const bool choices = e.modes.scene == kSceneChoice || e.modes.scene == kSceneClickMap;
    if (choices && e.hooks.draw_choices) e.hooks.draw_choices(false);
    // Overlay level 1 sits under the level-1 objects, level 0 above the sprites, and level 2 above
    // the window.
    if (sv(e, kSvOverlayLevel) == 1) draw_overlay(e, at);
    draw_objects(e, 1, at);
    draw_manpu_layer(e, 0);
    draw_sprites(e, at);
    draw_manpu_layer(e, 1);
    if (sv(e, kSvOverlayLevel) == 0) draw_overlay(e, at);
    draw_objects(e, 2, at);
    // The backlog screen covers the window; the rewind shows its old pages in the window.
    if (e.modes.overlay != kOverlayBacklogFull) {
      if (e.hooks.draw_message_window)
        e.hooks.draw_message_window();
      else
        report_unbuilt_step(e, "message window drawing");
      draw_objects(e, 3, at);
      if (sv(e, kSvOverlayLevel) == 2) draw_overlay(e, at);
      if (choices && e.hooks.draw_choices) e.hooks.draw_choices(true);
    } else if (e.hooks.draw_backlog_screen) {
      e.hooks.draw_backlog_screen();
    } else {
      report_unbuilt_step(e, "backlog drawing");
    }
    if (e.modes.overlay == kOverlayConfig || e.modes.overlay == kOverlaySaveLoad) {
      if (e.hooks.draw_system_screen)
        e.hooks.draw_system_screen();
      else
        report_unbuilt_step(e, "system screen drawing");
    }
  }
  // The transition step is drawn over whichever path drew the frame.
  draw_transition_step(e);
  close_finished_movie(e);
  if (e.hooks.draw_system_menus) e.hooks.draw_system_menus();
  draw_margins(e);
}

void draw_background_layer(Engine& e, int x, int y) {
  BackgroundLayer& bg = e.layers.background;
  e.kit.set_blend(BlendMode::None, 255);
  // Only the base and its parts are drawn here, at the given point, with no shake, zoom or
  // sequence.
  if (bg.drawable >= 0) e.kit.draw(bg.drawable, x, y, false);
  for (const BackgroundPart& part : bg.parts) {
    const CachedDrawable& c = e.layers.background_parts.entries[size_t(part.cache_index)];
    if (c.drawable >= 0) e.kit.draw(c.drawable, x + part.x, y + part.y, true);
  }
}

void draw_line_up_place(Engine& e, int i, int x, int y) {
  if (i < 0 || i >= kSpriteSlotCount) return;
  SpriteSlot& slot = e.layers.sprites[size_t(i)];
  if (slot.layer_count <= 0 || slot.layers[0] < 0) return;
  // Only places 0..4 have fade and move values. Others draw fully opaque and unmoved.
  const int fade = i < 5 ? sv(e, kSvFade + i) / 256 : 255;
  e.kit.set_blend(BlendMode::Alpha, std::clamp(fade, 0, 255));
  const int dx = i < 5 ? sv(e, kSvMoveX + i) / 256 : 0, dy = i < 5 ? sv(e, kSvMoveY + i) / 256 : 0;
  draw_body(e, slot, PlaceScale{x + dx, y + dy, slot.width, slot.height, slot.depth_zoom});
  // The blend is restored to opaque for the caller.
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr
