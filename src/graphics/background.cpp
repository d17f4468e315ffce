// The background layer: BG, GRA, BGKEEP and the background zoom.
#include <algorithm>

#include "graphics/animation.h"
#include "graphics/composites.h"
#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"
#include "state/gallery_list.h"

namespace zefr {

using namespace gfx;

namespace {

// The background shows these pixels already: the same stored picture, or an equal one.
bool same_picture(const SharedImage& shown, const SharedImage& picture) {
  // Sharing is checked first because it is cheap. Otherwise equal width and equal pixel vectors
  // mean the same size and the same content.
  return shown.shares(picture) ||
         (shown->width == picture->width && shown->pixels == picture->pixels);
}

// A composite background: the base picture, then up to nine parts, each through the
// background-parts cache at its offset. A missing part ends the parts there.
void show_composite(Engine& e, const std::string& name) {
  BackgroundLayer& bg = e.layers.background;
  const auto pictures = find_composite(e, e.layers.background_sets, name);
  // An undefined or empty composite leaves the background as it was.
  if (!pictures || pictures->empty()) return;
  SharedImage base = load_stored_picture(e, pictures->front().name);
  if (!base) return;
  // The base drawable is rebuilt when a colour fill was showing, when no drawable exists, while
  // the tone value is nonzero, or when the base differs.
  if (bg.colour_literal || bg.drawable < 0 || sv(e, kSvTone) != 0 ||
      !same_picture(bg.source, base)) {
    bg.source = std::move(base);
    remake_drawable(e, bg.drawable, bg.source);
  }
  bg.colour_literal = false;
  // The k < 10 limit caps the parts at nine. They are appended to bg.parts, which set_background
  // cleared before calling.
  for (size_t k = 1; k < pictures->size() && k < 10; ++k) {
    const CompositePicture& part = (*pictures)[k];
    const int index = request_cached(e, e.layers.background_parts, part.name);
    // A part that cannot be cached stops the rest. Parts added before it stay.
    if (index < 0) return;
    bg.parts.push_back({index, part.x, part.y});
  }
}

// A composite shown while zoomed is flattened into the zoom picture; the last four stay
// flattened, the most recent first.
void show_zoomed_composite(Engine& e, const std::string& name) {
  BackgroundLayer& bg = e.layers.background;
  auto& flattened = bg.flattened;
  // The flattened pictures are looked up by composite name.
  auto hit = std::find_if(flattened.begin(), flattened.end(),
                          [&](const FlattenedBackground& f) { return f.name == name; });
  if (hit == flattened.end()) {
    const auto pictures = find_composite(e, e.layers.background_sets, name);
    if (!pictures) return;
    std::optional<Image> flat = flatten_composite(e, *pictures);
    if (!flat) return;
    // When four are held, the last one, the least recently used, is dropped before the new one
    // goes to the front.
    if (flattened.size() >= 4) flattened.pop_back();
    flattened.insert(flattened.begin(), {name, SharedImage(std::move(*flat))});
  } else {
    // Rotating moves the hit to the front and keeps the others in order: [A,B,C] with hit C
    // becomes [C,A,B].
    std::rotate(flattened.begin(), hit, hit + 1);
  }
  bg.zoom_image = flattened.front().image;
  remake_drawable(e, bg.zoom_drawable, bg.zoom_image);
}

void make_zoom_picture(Engine& e) {
  BackgroundLayer& bg = e.layers.background;
  if (bg.parts.empty()) {
    // With no parts, the zoom picture shares the source and nothing is copied.
    bg.zoom_image = bg.source;
  } else {
    // The base is copied so the parts are blended into the zoom picture only, leaving bg.source
    // untouched.
    Image zoom = *bg.source;
    for (const BackgroundPart& part : bg.parts) {
      const CachedDrawable& c = e.layers.background_parts.entries[size_t(part.cache_index)];
      // Parts may reach outside the base: the clipped blend keeps every write inside it.
      blend_picture_clipped(zoom, part.x, part.y, *c.source);
    }
    bg.zoom_image = SharedImage(std::move(zoom));
  }
  remake_drawable(e, bg.zoom_drawable, bg.zoom_image);
}

void end_zoom(Engine& e) {
  BackgroundLayer& bg = e.layers.background;
  bg.zoom_image = {};
  free_drawable(e, bg.zoom_drawable);
  sv(e, kSvBackgroundMode) = kBgPlain;
}

// A new picture while zoomed goes straight into the zoom picture.
void replace_zoomed(Engine& e, const std::string& name, int trans) {
  BackgroundLayer& bg = e.layers.background;
  if (colour_literal(name)) {
    // A colour fill ends the zoom rather than zooming a flat colour. The transition still starts.
    end_zoom(e);
  } else if (is_composite(name)) {
    show_zoomed_composite(e, name);
  } else if (SharedImage picture = load_stored_picture(e, name)) {
    bg.zoom_image = std::move(picture);
    remake_drawable(e, bg.zoom_drawable, bg.zoom_image);
  }
  start_transition(e, trans);
}

void show_plain(Engine& e, const std::string& name) {
  BackgroundLayer& bg = e.layers.background;
  if (const auto colour = colour_literal(name)) {
    Pixel fill = *colour;
    // Alpha is forced to 255 so the fill is always opaque.
    fill.a = 255;
    Image img(screen_w(e), screen_h(e), fill);
    // The fill is rebuilt only when the previous background was not a fill or had a different
    // colour. The parts cache is emptied because a fill has no parts.
    if (!bg.colour_literal || bg.source->pixels != img.pixels) {
      empty_cache(e, e.layers.background_parts);
      bg.source = SharedImage(std::move(img));
      remake_drawable(e, bg.drawable, bg.source);
    }
    bg.colour_literal = true;
    return;
  }
  if (is_composite(name)) return show_composite(e, name);
  SharedImage picture = load_stored_picture(e, name);
  // An unloadable picture leaves no background. Any non-plain mode is set to kBgZoomEnding, which
  // fix_up_zoom then turns into end_zoom.
  if (!picture) {
    bg.source = {};
    free_drawable(e, bg.drawable);
    bg.colour_literal = false;
    if (sv(e, kSvBackgroundMode) != kBgPlain) sv(e, kSvBackgroundMode) = kBgZoomEnding;
    return;
  }
  if (bg.colour_literal || bg.drawable < 0 || !same_picture(bg.source, picture)) {
    empty_cache(e, e.layers.background_parts);
    bg.source = std::move(picture);
    remake_drawable(e, bg.drawable, bg.source);
  }
  bg.colour_literal = false;
}

void fix_up_zoom(Engine& e) {
  int32_t& mode = sv(e, kSvBackgroundMode);
  if (mode == kBgZoomRequested || mode == kBgZoomed) {
    mode = kBgZoomed;
    const Image& src = *e.layers.background.source;
    if (sv(e, kSvZoomCentreX) == 0 && sv(e, kSvZoomCentreY) == 0) {
      // The centre is held in 1/256 pixels: a 640-wide picture gives 320*256 = 81920.
      sv(e, kSvZoomCentreX) = src.width / 2 * 256;
      sv(e, kSvZoomCentreY) = src.height / 2 * 256;
    }
    sv(e, kSvZoomWidth) = src.width;
    sv(e, kSvZoomHeight) = src.height;
    // Zeroing the steps cancels any glide in progress for the new picture.
    sv(e, kSvZoomSteps) = 0;
    make_zoom_picture(e);
  } else if (mode == kBgZoomEnding) {
    end_zoom(e);
  }
}

}  // namespace

void set_background(Engine& e, std::string_view raw_name, int trans, bool keep_sprites) {
  // Sprites are cleared unless the caller keeps them.
  if (!keep_sprites && e.layers.sprite_count > 0) clear_sprites(e, 0);
  const std::string name = normalise_name(e, raw_name);
  BackgroundLayer& bg = e.layers.background;
  // The raw name is stored even when its normalised form is empty and nothing is shown.
  bg.name = std::string(raw_name);
  if (name.empty()) return;
  mark_picture_seen(e, raw_name);
  // A previous colour fill is dropped first, so a fill followed by a picture always rebuilds.
  if (bg.colour_literal) {
    bg.source = {};
    free_drawable(e, bg.drawable);
    bg.colour_literal = false;
  }
  const int32_t mode = sv(e, kSvBackgroundMode);
  // `mode` was read before the stop, which sets kBgPlain, so the zoomed check below still sees the
  // old mode.
  if (mode == kBgMovie || mode == kBgSequence) stop_background_sequence(e);
  if (mode == kBgZoomed) return replace_zoomed(e, name, trans);
  bg.parts.clear();
  show_plain(e, name);
  fix_up_zoom(e);
  if (trans >= 0) start_transition(e, trans);
}

void zoom_background(Engine& e, int zoom, int dur, int x, int y) {
  int32_t& mode = sv(e, kSvBackgroundMode);
  if (zoom == 0) {
    // A zoom of 0 only marks the zoom as ending. The zoom picture is dropped when set_background
    // next runs fix_up_zoom. Until then draw_background keeps drawing it.
    if (mode != kBgPlain) mode = kBgZoomEnding;
    e.layers.background.flattened.clear();
    return;
  }
  // An instant zoom while not zoomed only records centre, target and zoom and asks for the zoom.
  // fix_up_zoom builds the picture on the next set_background.
  if (dur == 0 && mode != kBgZoomed) {
    sv(e, kSvZoomCentreX) = sv(e, kSvZoomTargetX) = x * 256;
    sv(e, kSvZoomCentreY) = sv(e, kSvZoomTargetY) = y * 256;
    sv(e, kSvZoom) = zoom * 256;
    mode = kBgZoomRequested;
    return;
  }
  // (0, 0) while zoomed means keep the current centre.
  if (x == 0 && y == 0 && mode == kBgZoomed) {
    x = sv(e, kSvZoomCentreX) / 256;
    y = sv(e, kSvZoomCentreY) / 256;
  }
  // A glide still running jumps to its target first, so the new glide starts from there.
  if (sv(e, kSvZoomSteps) > 0) {
    sv(e, kSvZoomCentreX) = sv(e, kSvZoomTargetX);
    sv(e, kSvZoomCentreY) = sv(e, kSvZoomTargetY);
  }
  sv(e, kSvZoomTargetX) = x * 256;
  sv(e, kSvZoomTargetY) = y * 256;
  // The duration is split into 16 ms steps. For example 800 ms gives 50 steps, and a target 100 px
  // away moves 100*256/50 = 512 units each frame.
  const int steps = dur / 16;
  // In skip mode, or with one step or fewer, the zoom jumps straight to its target.
  if (steps > 1 && e.modes.skip_mode == 0) {
    sv(e, kSvZoomStepX) = (sv(e, kSvZoomTargetX) - sv(e, kSvZoomCentreX)) / steps;
    sv(e, kSvZoomStepY) = (sv(e, kSvZoomTargetY) - sv(e, kSvZoomCentreY)) / steps;
    sv(e, kSvZoomStepZoom) = (zoom * 256 - sv(e, kSvZoom)) / steps;
    sv(e, kSvZoomSteps) = steps;
  } else {
    sv(e, kSvZoomCentreX) = sv(e, kSvZoomTargetX);
    sv(e, kSvZoomCentreY) = sv(e, kSvZoomTargetY);
    sv(e, kSvZoom) = zoom * 256;
    sv(e, kSvZoomSteps) = 0;
  }
}

}  // namespace zefr
