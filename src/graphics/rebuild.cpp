// Rebuilding the graphics: every drawable remade from the pictures the layers keep, after the
// kit lost its surfaces or a game was loaded.
#include <string>
#include <vector>

#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "graphics/masks.h"

namespace zefr {

using namespace gfx;

namespace {

// Each drawable the layers hold is freed and made again from its picture. Only the layers'
// own handles are touched: the message window and the screens keep theirs.
void remake(Engine& e, int& drawable, const SharedImage& image) {
  remake_drawable(e, drawable, image);
}

void remake_cache(Engine& e, DrawableCache& cache) {
  for (CachedDrawable& c : cache.entries)
    remake(e, c.drawable, c.name.empty() ? SharedImage{} : c.source);
}

void remake_rule(Engine& e, int& rule, const Image& image) {
  free_drawable(e, rule);
  rule = make_rule(e, image);
}

}  // namespace

void rebuild_graphics(Engine& e, bool reapply) {
  Layers& l = e.layers;
  remake_cache(e, l.background_parts);
  remake_cache(e, l.sprite_bodies);
  remake_cache(e, l.sprite_parts);
  remake(e, l.background.drawable, l.background.source);
  remake(e, l.background.zoom_drawable, l.background.zoom_image);
  remake(e, l.overlay.drawable, l.overlay.source);
  remake(e, l.face.drawable, l.face.source);
  remake(e, l.face.part_drawable, l.face.part_source);
  for (ObjectPicture& obj : l.objects) remake(e, obj.drawable, obj.image);
  for (SpriteSlot& slot : l.sprites) free_drawable(e, slot.flattened_drawable);
  rebuild_manpu_drawables(e);
  remake_rule(e, l.transition.mask_rule, l.transition.mask);
  remake_rule(e, l.transition.generated_rule, l.transition.generated);
  free_drawable(e, l.transition.before);
  free_drawable(e, l.probe);
  if (!reapply) return;
  if (e.modes.scene != kSceneScript && e.modes.scene != kSceneChoice) return;
  const std::string background = l.background.name;
  const std::string sequence = e.animation.background_name;
  if (!sequence.empty())
    start_background_sequence(e, sequence, e.animation.background_loop, -1);
  else
    set_background(e, background, -1, true);
  if (l.sprite_count > 0) {
    std::vector<std::string> names;
    for (int i = 0; i < l.sprite_count; ++i) names.push_back(l.sprites[size_t(i)].name);
    show_line_up(e, names, -1);
  }
  const std::string overlay = l.overlay.name;
  set_overlay(e, overlay, -1);
  if (e.modes.scene == kSceneScript) {
    const std::string face = l.face.name;
    set_face(e, face, -1);
  }
}

void reapply_free_placement(Engine& e) {
  for (int i = 0; i < kSpriteSlotCount; ++i) {
    const SpriteSlot slot = e.layers.sprites[size_t(i)];
    if (!slot.name.empty()) place_sprite(e, i, slot.name, slot.requested_x, slot.requested_y);
  }
}

}  // namespace zefr
