// The picture viewer of a pictures page: the seen variations of one entry in turn, a picture
// larger than the screen panned under the pointer, or one scaled around a view centre.
#include <algorithm>
#include <cstdlib>

#include "extras/gallery/gallery_parts.h"

namespace zefr::gallery {
namespace {

// pan_speed gives 4 px a frame for distances 50 to 69, so a pan starts moving toward the picture's
// other edge at once.
constexpr int kPointerLead = 50;   // the pointer starts this far from the centre of a pan
constexpr int kCentreSteps = 500;  // the most steps a view centre moves in a frame
// Zoom is in thousandths: 1000 is actual size, and each wheel notch changes it by 100.
constexpr int kZoomStep = 100;

// Indexes the current sub-page's entries with viewer.entry and no range check, so open_viewer must
// have set the entry first.
const GalleryEntry& viewed_entry(const Engine& e) {
  return sub_page(e).entries[size_t(e.gallery.viewer.entry)];
}

// A variation with a negative index has no place in the picture list and is treated as unseen, so
// the viewer skips it.
bool seen(const Engine& e, const GalleryVariation& v) {
  return v.index >= 0 && test_bit(e.save.seen, size_t(v.index));
}

// Thousandths that make the picture as wide as the screen: an 800-wide screen and a 1600-wide
// picture give 500. A picture with no width gives 1000.
int fit_zoom(const Engine& e) {
  const Image& picture = e.gallery.images[kGalleryView];
  return picture.width > 0 ? e.params.screen_width * 1000 / picture.width : 1000;
}

// Pixels per frame for the pointer's distance from the centre, with its sign.
int pan_speed(int d) {
  const int a = std::abs(d);
  // Distances up to 29 give 0, a dead zone around the centre. For example, d = -75 falls in the 70
  // to 89 band and gives -8.
  const int speed = a <= 29 ? 0 : a <= 49 ? 2 : a <= 69 ? 4 : a <= 89 ? 8 : a <= 109 ? 16 : 32;
  return d < 0 ? -speed : speed;
}

void show(Engine& e, int k) {
  GalleryViewer& v = e.gallery.viewer;
  const GalleryVariation& variation = viewed_entry(e).variations[size_t(k)];
  v.variation = k;
  v.mark = variation.mark;
  set_drawable(e, kGalleryView, page_picture(e, variation.name));
  // This is read after set_drawable, so its size is that of the picture just loaded.
  const Image& picture = e.gallery.images[kGalleryView];
  const int sw = e.params.screen_width, sh = e.params.screen_height;
  const int cx = sw / 2, cy = sh / 2;
  v.x = v.y = v.speed_x = v.speed_y = 0;
  switch (v.mark) {
    case ViewMark::kUp:
      // kUp starts with the picture's bottom edge on the screen's bottom and pans toward y = 0.
      // kLeft does the same with x and the right edge.
      v.y = sh - picture.height;
      e.kit.set_mouse_position(cx, cy - kPointerLead);
      break;
    case ViewMark::kDown:
      e.kit.set_mouse_position(cx, cy + kPointerLead);
      break;
    case ViewMark::kRight:
      e.kit.set_mouse_position(cx - kPointerLead, cy);
      break;
    case ViewMark::kLeft:
      v.x = sw - picture.width;
      e.kit.set_mouse_position(cx + kPointerLead, cy);
      break;
    case ViewMark::kFullSize:
    case ViewMark::kFitWidth:
      // Centre and zoom are set only for the first scaled variation since the viewer opened. A
      // later kFitWidth keeps the zoom the wheel left, and a later kFullSize goes back to 1000.
      if (!v.scaled) {
        v.centre_x = picture.width / 2;
        v.centre_y = picture.height / 2;
        v.zoom = v.mark == ViewMark::kFitWidth ? fit_zoom(e) : 1000;
        v.scaled = true;
      } else if (v.mark == ViewMark::kFullSize) {
        v.zoom = 1000;
      }
      break;
    default:
      break;
  }
}

// Shows the first seen variation from k on; false when there is none.
bool show_from(Engine& e, int k) {
  const auto& variations = viewed_entry(e).variations;
  for (; k < int(variations.size()); ++k)
    if (seen(e, variations[size_t(k)])) {
      show(e, k);
      return true;
    }
  return false;
}

}  // namespace

void open_viewer(Engine& e, int entry) {
  GalleryState& g = e.gallery;
  GalleryViewer& v = g.viewer;
  v.entry = entry;
  v.scaled = false;
  v.open = true;
  // On loop pages the viewer resumes at the variation where this entry was last closed. If nothing
  // is seen from there, it retries from 0, and with no seen variation at all it closes at once.
  const int start = g.page.loop ? v.resume_at[size_t(entry)] : 0;
  if (!show_from(e, start) && !show_from(e, 0)) close_viewer(e);
}

void next_variation(Engine& e) {
  GalleryViewer& v = e.gallery.viewer;
  // With no seen variation after the current one, loop pages wrap to the first seen one and other
  // pages close the viewer.
  if (show_from(e, v.variation + 1)) return;
  if (e.gallery.page.loop && show_from(e, 0)) return;
  close_viewer(e);
}

void close_viewer(Engine& e) {
  GalleryViewer& v = e.gallery.viewer;
  // The guard keeps the resume_at write in range when no entry was opened.
  if (v.entry >= 0 && v.entry <= kGalleryEntries) v.resume_at[size_t(v.entry)] = v.variation;
  v.open = false;
  set_drawable(e, kGalleryView, Image{});
}

void viewer_pointer(Engine& e) {
  GalleryViewer& v = e.gallery.viewer;
  const bool pans = v.mark == ViewMark::kUp || v.mark == ViewMark::kDown ||
                    v.mark == ViewMark::kRight || v.mark == ViewMark::kLeft;
  if (!pans) return;
  // The distance is centre minus pointer, so a pointer left of the centre gives a positive speed
  // and the picture moves right.
  v.speed_x = pan_speed(e.params.screen_width / 2 - e.input.mouse_x);
  v.speed_y = pan_speed(e.params.screen_height / 2 - e.input.mouse_y);
}

void viewer_wheel(Engine& e, int wheel) {
  GalleryViewer& v = e.gallery.viewer;
  if (v.mark != ViewMark::kFitWidth || wheel == 0) return;
  // A negative wheel zooms in up to 1000 and a positive one zooms out down to the fit-width zoom.
  v.zoom =
      wheel < 0 ? std::min(1000, v.zoom + kZoomStep) : std::max(fit_zoom(e), v.zoom - kZoomStep);
}

void viewer_frame(Engine& e) {
  GalleryViewer& v = e.gallery.viewer;
  const Image& picture = e.gallery.images[kGalleryView];
  const int sw = e.params.screen_width, sh = e.params.screen_height;
  // The picture can never uncover the screen's edge: a picture 1200 wide on an 800 screen keeps x
  // between -400 and 0. A picture narrower than the screen is pinned at x = 0.
  v.x = std::clamp(v.x + v.speed_x, std::min(0, sw - picture.width), 0);
  v.y = std::clamp(v.y + v.speed_y, std::min(0, sh - picture.height), 0);
}

void draw_viewer(Engine& e) {
  GalleryViewer& v = e.gallery.viewer;
  const int d = e.gallery.drawables[kGalleryView];
  if (d < 0) return;
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  kit.set_blend(BlendMode::None, 255);
  if (v.mark != ViewMark::kFullSize && v.mark != ViewMark::kFitWidth) {
    kit.draw(d, ox + v.x, oy + v.y, true);
    return;
  }
  const Image& picture = e.gallery.images[kGalleryView];
  const int sw = e.params.screen_width, sh = e.params.screen_height;
  const int w = picture.width * v.zoom / 1000, h = picture.height * v.zoom / 1000;
  auto left = [&] { return sw / 2 - v.centre_x * v.zoom / 1000; };
  auto top = [&] { return sh / 2 - v.centre_y * v.zoom / 1000; };
  // The centre moves one pixel a step until no gap shows on the left or top, then on the right or
  // bottom. At most kCentreSteps moves are made a frame, so a large shift is spread over several
  // frames.
  for (int step = 0; step < kCentreSteps; ++step) {
    if (left() > 0)
      ++v.centre_x;
    else if (top() > 0)
      ++v.centre_y;
    else if (left() + w < sw)
      --v.centre_x;
    else if (top() + h < sh)
      --v.centre_y;
    else
      break;
  }
  kit.draw_stretched(d, ox + left(), oy + top(), ox + left() + w, oy + top() + h, true);
}

}  // namespace zefr::gallery
