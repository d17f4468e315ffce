// The layers as a whole: prepared at start-up, emptied when the scene is reset, and the
// picture store emptied when the scripts release their caches.
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

void prepare_graphics(Engine& e) {
  empty_picture_store(e);
  empty_cache(e, e.layers.background_parts);
  empty_cache(e, e.layers.sprite_bodies);
  empty_cache(e, e.layers.sprite_parts);
  free_drawable(e, e.layers.probe);
  e.layers.probe = e.kit.make_drawable(Image(1, 1));
}

void empty_picture_store(Engine& e) {
  load_stored_picture(e, std::string());
}

void clear_graphics_layers(Engine& e) {
  BackgroundLayer& bg = e.layers.background;
  bg.source = {};
  bg.colour_literal = false;
  bg.parts.clear();
  free_drawable(e, bg.drawable);
  set_overlay(e, "", -1);
  remove_sprite(e, 255);
  delete_object(e, 255);
  set_face(e, "", -1);
}

bool background_zoom_running(const Engine& e) {
  return e.vars.s[size_t(kSvZoomSteps)] != 0;
}

}  // namespace zefr
