// SCROLL: a picture larger than the screen slides past it in frames of its own, drawn alone,
// until it has moved by its overhang or a mouse button is down. The view it ends on stays as
// the background.
#include <algorithm>

#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"
#include "state/gallery_list.h"

namespace zefr {

using namespace gfx;

namespace {

struct ScrollPath {
  int x = 0, y = 0;    // where the picture's top-left starts
  int dx = 0, dy = 0;  // its movement per pixel of the way
  int distance = 0;    // pixels of the way
};

// Direction 0 moves down to the top part, 1 right to the left part, 2 up to the bottom part,
// 3 left to the right part.
bool scroll_path(int direction, int w, int h, int screen_w, int screen_h, ScrollPath& path) {
  switch (direction) {
    case 0:
      path = {0, screen_h - h, 0, 1, h - screen_h};
      return true;
    case 1:
      path = {screen_w - w, 0, 1, 0, w - screen_w};
      return true;
    case 2:
      path = {0, 0, 0, -1, h - screen_h};
      return true;
    case 3:
      path = {0, 0, -1, 0, w - screen_w};
      return true;
    default:
      return false;
  }
}

// The screen-sized cut of the picture where the way ends becomes the background.
void keep_end_view(Engine& e, const Image& picture, const ScrollPath& path) {
  const int distance = std::max(path.distance, 0);
  Image view(screen_w(e), screen_h(e), Pixel{0, 0, 0, 255});
  copy_picture(view, path.x + path.dx * distance, path.y + path.dy * distance, picture);
  BackgroundLayer& bg = e.layers.background;
  bg.source = SharedImage(std::move(view));
  bg.colour_literal = false;
  bg.parts.clear();
  remake_drawable(e, bg.drawable, bg.source);
}

}  // namespace

void scroll_picture(Engine& e, std::string_view raw, int direction, int speed) {
  const std::string name = normalise_name(e, raw);
  mark_picture_seen(e, raw);
  report_unbuilt_step(e, "window menu");
  const SharedImage stored = load_stored_picture(e, name);
  ScrollPath path;
  if (!stored ||
      !scroll_path(direction, stored->width, stored->height, screen_w(e), screen_h(e), path))
    return;
  const Image picture = *stored;
  keep_end_view(e, picture, path);
  const int step = 1 << std::clamp(speed, 0, 5);
  int drawable = e.kit.make_drawable(picture);
  for (int covered = 0; covered < path.distance; covered += step) {
    e.timing.frame_start = e.kit.now_ms();
    e.kit.clear_screen();
    e.kit.draw(drawable, origin_x(e) + path.x + path.dx * covered,
               origin_y(e) + path.y + path.dy * covered, false);
    if (!e.hooks.present_sound_only_frame) break;
    e.hooks.present_sound_only_frame();
    if (e.kit.process_messages() == -1 || e.kit.mouse_buttons() != 0) break;
  }
  free_drawable(e, drawable);
}

}  // namespace zefr
