// The overlay picture (OVR) and the face picture beside the text window (FACE).
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

void set_overlay(Engine& e, std::string_view raw, int trans) {
  OverlayLayer& ovr = e.layers.overlay;
  const std::string name = normalise_name(e, raw);
  ovr.name = std::string(raw);
  if (name.empty() || name == "OFF") {
    ovr.source = {};
    free_drawable(e, ovr.drawable);
  } else if (const auto colour = colour_literal(name)) {
    ovr.source = Image(screen_w(e), screen_h(e), *colour);
    remake_drawable(e, ovr.drawable, ovr.source);
  } else {
    const Image* picture = load_stored_picture(e, name);
    if (!picture) return;
    ovr.source = *picture;
    remake_drawable(e, ovr.drawable, ovr.source);
  }
  start_transition(e, trans);
}

// Faces need the message window's geometry, which the window work supplies.
void set_face(Engine& e, std::string_view raw, int trans) {
  FaceLayer& face = e.layers.face;
  free_drawable(e, face.drawable);
  free_drawable(e, face.part_drawable);
  const std::string name = normalise_name(e, raw);
  face.name = name;
  face.shown = false;
  if (name.empty()) return;
  report_unbuilt_step(e, "FACE");
  (void)trans;
}

}  // namespace zefr
