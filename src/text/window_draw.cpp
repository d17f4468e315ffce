/*
 * Draws the message window group each frame. The panic overlay replaces everything else. Otherwise
 * the fade and button zoom first move on one frame. Then, while the window is drawn, the frame,
 * text, face, overlay frame, name plate and button bar are drawn in that order. The click-wait
 * mark is drawn either way, and blending is left off at the end.
 */
#include "text/window_draw.h"

#include "text/button_bar.h"
#include "text/click_wait_mark.h"
#include "text/message_display.h"
#include "text/window_fade.h"
#include "text/window_layout.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

struct At {
  int x, y;
};

// A negative drawable means no picture is loaded, and nothing is drawn. The blend is set before
// each draw because every draw uses the kit's current blend.
void draw_at(Engine& e, const SkinPicture& p, At at, int alpha) {
  if (p.drawable < 0) return;
  e.kit.set_blend(BlendMode::Alpha, alpha);
  e.kit.draw(p.drawable, at.x, at.y, true);
}

void draw_drawable(Engine& e, int drawable, At at, int alpha) {
  if (drawable < 0) return;
  e.kit.set_blend(BlendMode::Alpha, alpha);
  e.kit.draw(drawable, at.x, at.y, true);
}

// The face is placed from the display origin, not the window. Its frame goes at the window's
// place, with the window alpha.
void draw_face(Engine& e, At window, bool framed, const WindowAlphas& a) {
  const FaceLayer& face = e.layers.face;
  if (!face.shown) return;
  const At origin{e.input.display_origin_x, e.input.display_origin_y};
  draw_drawable(e, face.drawable, {origin.x + face.x, origin.y + face.y}, a.text);
  draw_drawable(e, face.part_drawable,
                {origin.x + face.x + face.part_x, origin.y + face.y + face.part_y}, a.text);
  if (framed) draw_at(e, e.window.face_frame, window, a.window);
}

void draw_name_plate(Engine& e, At window, const WindowAlphas& a) {
  const NamePlate& plate = e.message.name_plate;
  if (plate.state == 0) return;
  const WindowParams p = window_params(e.params);
  // In name plate mode only the name drawable is drawn, offset from the window. Otherwise the
  // plate picture goes at the S plate offsets and the name inside it.
  if (p.name_plate_mode) {
    draw_drawable(e, plate.drawable, {window.x + p.name_x, window.y + p.name_y}, a.text);
    return;
  }
  const At at{window.x + sv(e, kPlateX), window.y + sv(e, kPlateY)};
  draw_at(e, e.window.name_plate, at, a.window);
  draw_drawable(e, plate.drawable, {at.x + p.name_x, at.y + p.name_y}, a.text);
}

void draw_panic(Engine& e) {
  const SkinPicture& panic = e.window.panic;
  if (panic.drawable < 0) return;
  // The panic picture is drawn without blending at the display origin.
  e.kit.set_blend(BlendMode::None, 255);
  e.kit.draw(panic.drawable, e.input.display_origin_x, e.input.display_origin_y, false);
}

}  // namespace

void draw_window_group(Engine& e) {
  if (e.modes.overlay == kOverlayPanic) return draw_panic(e);
  // Advancing before window_drawn means a close fade's last step already hides the window this
  // frame.
  advance_window_fade(e);
  step_button_zoom(e);
  if (window_drawn(e)) {
    const WindowAlphas a = window_alphas(e);
    // Full-screen text draws no frame picture, face frame or overlay frame.
    const bool framed = sv(e, kLayout) != kLayoutFullScreen;
    const At window{e.input.display_origin_x + sv(e, kWindowX),
                    e.input.display_origin_y + sv(e, kWindowY)};
    if (framed) draw_at(e, e.window.frame, window, a.window);
    // The text alpha is set before the message text draws.
    e.kit.set_blend(BlendMode::Alpha, a.text);
    draw_message_text(e, a.text);
    draw_face(e, window, framed, a);
    // At window alpha 0 the overlay frame is skipped.
    if (a.window != 0 && framed) draw_at(e, e.window.frame_over, window, a.window);
    draw_name_plate(e, window, a);
    draw_button_bar(e, a.window);
  }
  draw_click_mark(e);
  // Blending is turned off so that later drawing in the frame starts from no blend.
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr
