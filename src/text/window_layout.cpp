/*
 * Applies the message window's layouts by writing the S values and loading skin pictures.
 * select_window_layout records n in kLayout first and then sets the layout up. The standard layout
 * sets place, metrics, plate place and frame pictures. Full screen sets the origin and full-screen
 * metrics and loads no pictures. Custom takes only the pitches from the standard metrics, loads
 * the named frame picture and sizes the window from it. change_window writes its ten values and
 * then selects the custom layout.
 */
#include "text/window_layout.h"

#include "text/interface_pictures.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

void set_metrics(Engine& e, const TextMetrics& m) {
  sv(e, kTextX) = m.offset_x;
  sv(e, kTextY) = m.offset_y;
  sv(e, kTextW) = m.area_w;
  sv(e, kTextH) = m.area_h;
  sv(e, kLineLength) = m.line_length;
  sv(e, kLines) = m.lines;
  // The column pitch is the font size.
  sv(e, kColumnPitch) = m.font_size;
  sv(e, kLinePitch) = m.line_pitch;
}

void load_optional_frames(Engine& e) {
  set_skin_picture(e, e.window.frame_over, load_skin_image(e, "sys_tw2"));
  set_skin_picture(e, e.window.face_frame, load_skin_image(e, "sys_tw_face"));
}

void select_standard(Engine& e, const WindowParams& p) {
  sv(e, kWindowX) = p.x;
  sv(e, kWindowY) = p.y;
  set_metrics(e, p.standard);
  sv(e, kPlateX) = p.plate_x;
  sv(e, kPlateY) = p.plate_y;
  // kLayout already holds the standard layout here, so reload_window_frame does not stop at its
  // custom check.
  reload_window_frame(e);
  load_optional_frames(e);
  // A file without a window size takes the frame picture's.
  const Image& frame = e.window.frame.image;
  // This runs after the frame is loaded, so the fallback reads the picture just loaded.
  e.window.window_width = p.width > 0 ? p.width : frame.width;
  e.window.window_height = p.height > 0 ? p.height : frame.height;
}

void select_full_screen(Engine& e, const WindowParams& p) {
  sv(e, kWindowX) = 0;
  sv(e, kWindowY) = 0;
  set_metrics(e, p.full_screen);
}

void select_custom(Engine& e, const WindowParams& p) {
  // The place and text area stay as CHG_TW wrote them; only the pitches come from the standard
  // metrics.
  sv(e, kColumnPitch) = p.standard.font_size;
  sv(e, kLinePitch) = p.standard.line_pitch;
  WindowState& w = e.window;
  set_skin_picture(e, w.frame, load_skin_image(e, w.custom_frame_name));
  // A missing picture is reported, and the window size is still taken from whatever the frame
  // holds.
  if (!w.frame.loaded())
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "GRA:" + w.custom_frame_name + " がない");
  w.window_width = w.frame.image.width;
  w.window_height = w.frame.image.height;
}

}  // namespace

Image recoloured(Image image, uint8_t r, uint8_t g, uint8_t b) {
  for (Pixel& p : image.pixels) {
    p.r = r;
    p.g = g;
    p.b = b;
  }
  return image;
}

void reload_window_frame(Engine& e) {
  if (sv(e, kLayout) == kLayoutCustom) return;  // the custom picture stays as CHG_TW gave it
  Image frame = load_skin_image(e, "sys_tw");
  // Only red, green and blue are replaced, so the frame keeps its shape in alpha as a flat tint.
  if (gv(e, kRecolour) != 0)
    frame = recoloured(std::move(frame), uint8_t(gv(e, kRecolourRed)),
                       uint8_t(gv(e, kRecolourGreen)), uint8_t(gv(e, kRecolourBlue)));
  set_skin_picture(e, e.window.frame, std::move(frame));
}

void select_window_layout(Engine& e, int n) {
  // A repeat of the current layout returns before anything loads, so change_window on an active
  // custom layout keeps the old picture.
  if (n == sv(e, kLayout)) return;
  sv(e, kLayout) = n;
  const WindowParams p = window_params(e.params);
  switch (n) {
    case kLayoutStandard:
      return select_standard(e, p);
    case kLayoutFullScreen:
      return select_full_screen(e, p);
    case kLayoutCustom:
      return select_custom(e, p);
    default:
      // Here S803 keeps the unknown n.
      return;  // an unknown layout changes nothing but S803
  }
}

void change_window(Engine& e, const std::string& name, const std::array<int32_t, 10>& values) {
  constexpr int kTargets[10] = {kWindowX, kWindowY, kTextX,  kTextY, kTextW,
                                kTextH,   kPlateX,  kPlateY, kMarkX, kMarkY};
  // The values are taken in order: window x, y, text x, y, w, h, plate x, y and mark x, y.
  for (size_t i = 0; i < values.size(); ++i) sv(e, kTargets[i]) = values[i];
  e.window.custom_frame_name = name;
  select_window_layout(e, kLayoutCustom);
}

}  // namespace zefr
