// The overlay picture (OVR) and the face picture beside the text window (FACE).
#include "graphics/composites.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"
#include "state/system_values.h"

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
    ovr.source = SharedImage(Image(screen_w(e), screen_h(e), *colour));
    remake_drawable(e, ovr.drawable, ovr.source);
  } else {
    SharedImage picture = load_stored_picture(e, name);
    if (!picture) return;
    ovr.source = std::move(picture);
    remake_drawable(e, ovr.drawable, ovr.source);
  }
  start_transition(e, trans);
}

namespace {

// The game parameter file's face fields: placement modes, anchor, and whether the face
// narrows the text.
enum FaceField : size_t {
  kFaceHorizontalMode = 0,
  kFaceVerticalMode = 1,
  kFaceAnchorX = 2,
  kFaceAnchorY = 3,
  kFaceNarrowsText = 4,
};

// The message window's place on the screen (S184, S185) and its height.
struct WindowBox {
  int x, y, height;
};

WindowBox window_box(Engine& e) {
  return {sv(e, kSvWindowX), sv(e, kSvWindowY), e.window.window_height};
}

// Characters per line: the text area less the face, in whole characters, less one.
void set_text_line_length(Engine& e, int face_width) {
  if (e.params.face_fields[kFaceNarrowsText] == 0) return;
  const int font = sv(e, kSvColumnPitch);
  if (font <= 0) return;
  sv(e, kSvLineLength) = (sv(e, kSvTextAreaWidth) - face_width) / font - 1;
}

void hide_face(Engine& e) {
  FaceLayer& face = e.layers.face;
  face.name.clear();
  face.shown = false;
  face.width = 0;
  set_text_line_length(e, 0);
}

void place_face(Engine& e, FaceLayer& face, int w, int h, int dx, int dy, bool composite) {
  const auto& f = e.params.face_fields;
  const int ax = f[kFaceAnchorX], ay = f[kFaceAnchorY];
  switch (f[kFaceHorizontalMode]) {
    case 1:
      face.x = ax - w / 2 + dx;
      break;
    case 2:
      face.x = ax - w + dx;
      break;
    default:
      face.x = ax + dx;
      break;
  }
  const WindowBox win = window_box(e);
  const int mode = f[kFaceVerticalMode];
  if (composite) {
    face.y = mode == 1   ? win.y + ay - h / 2 + dy
             : mode == 2 ? win.y + win.height - ay + dy
                         : win.y + win.height + ay - h + dy;
  } else if (mode != 2) {  // a plain face in mode 2 stays where the last one was
    face.y = mode == 1 ? win.y + win.height + ay : win.y + win.height + ay - h;
  }
}

}  // namespace

void set_face(Engine& e, std::string_view raw, int trans) {
  FaceLayer& face = e.layers.face;
  free_drawable(e, face.drawable);
  free_drawable(e, face.part_drawable);
  face.source = {};
  face.part_source = {};
  const std::string name = normalise_name(e, raw);
  face.name = name;
  // An empty name takes the face away, and the text gets its full width back with it.
  if (name.empty()) return hide_face(e);

  CompositePicture picture{name, 0, 0, false};
  std::optional<CompositePicture> part;
  const bool composite = is_composite(name);
  if (composite) {
    const auto pictures = find_composite(e, e.layers.sprite_sets, name);
    if (!pictures || pictures->empty()) return hide_face(e);
    picture = pictures->front();
    if (pictures->size() > 1) part = (*pictures)[1];
  }
  face.source = load_stored_picture(e, picture.name);
  if (!face.source) return hide_face(e);
  remake_drawable(e, face.drawable, face.source);
  face.part_x = face.part_y = 0;
  if (part) {
    if (SharedImage p = load_stored_picture(e, part->name)) {
      face.part_source = std::move(p);
      remake_drawable(e, face.part_drawable, face.part_source);
      face.part_x = part->x;
      face.part_y = part->y;
    }
  }
  place_face(e, face, face.source->width, face.source->height, picture.x, picture.y, composite);
  face.width = face.source->width;
  set_text_line_length(e, face.width);
  face.shown = true;
  start_transition(e, trans);
}

}  // namespace zefr
