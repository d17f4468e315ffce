// Pictures the screens above the layers take from them: a picture loaded as the layers load
// theirs, and a finished picture left behind as the background.
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

Image load_layer_picture(Engine& e, std::string_view name) {
  const std::string normalised = normalise_name(e, name);
  if (normalised.empty()) return {};
  return *load_stored_picture(e, normalised);
}

void show_picture_as_background(Engine& e, Image picture) {
  BackgroundLayer& bg = e.layers.background;
  empty_cache(e, e.layers.background_parts);
  bg.parts.clear();
  bg.colour_literal = false;
  bg.source = SharedImage(std::move(picture));
  remake_drawable(e, bg.drawable, bg.source);
}

}  // namespace zefr
