// Editable pictures (the processor-side pictures the engine composes into) and drawables
// (the pictures the draw operations take).
#include <algorithm>

#include "platform/bmp.h"
#include "platform/jpeg.h"
#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/png.h"
#include "platform/render/copy.h"

namespace zefr {
namespace {

// Each side must lie in 1..kMaxImageSide.
bool valid_size(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// An image is also refused when its pixel count isn't width times height, so a short pixel vector
// never becomes a picture or drawable.
bool valid_image(const Image& image) {
  return valid_size(image.width, image.height) &&
         image.pixels.size() == size_t(image.width) * size_t(image.height);
}

// The picture's pixels as they are drawn: palette looked up, alpha opaque where it has none.
Image resolved(const EditablePicture& picture) {
  // The picture is copied; a palette picture's blue byte indexes its palette, and pictures other
  // than WithAlpha get alpha 255.
  Image image = picture.image;
  for (Pixel& p : image.pixels) {
    if (picture.kind == PictureKind::Palette8) p = picture.palette[p.b];
    if (picture.kind != PictureKind::WithAlpha) p.a = 255;
  }
  return image;
}

}  // namespace

Handle Kit::make_picture(int width, int height, PictureKind kind) {
  if (!valid_size(width, height)) return kNoHandle;
  EditablePicture picture;
  picture.kind = kind;
  // A WithAlpha picture starts fully transparent, and the other kinds start opaque black.
  picture.image =
      Image(width, height, Pixel{0, 0, 0, uint8_t(kind == PictureKind::WithAlpha ? 0 : 255)});
  return state_->pictures.add(std::move(picture));
}

Handle Kit::adopt_picture(Image image) {
  if (!valid_image(image)) return kNoHandle;
  EditablePicture picture;
  picture.image = std::move(image);
  return state_->pictures.add(std::move(picture));
}

void Kit::set_palette(Handle picture, int index, uint8_t r, uint8_t g, uint8_t b) {
  EditablePicture* p = state_->pictures.get(picture);
  // Only palette pictures have entries, and indices outside 0..255 are ignored; the entry is
  // stored blue first, as Pixel keeps its bytes.
  if (!p || p->kind != PictureKind::Palette8 || index < 0 || index > 255) return;
  p->palette[size_t(index)] = Pixel{b, g, r, 255};
}

void Kit::free_picture(Handle picture) {
  state_->pictures.remove(picture);
}

Image* Kit::picture(Handle picture) {
  EditablePicture* p = state_->pictures.get(picture);
  return p ? &p->image : nullptr;
}

int Kit::picture_size(Handle picture, int& width, int& height) {
  const EditablePicture* p = state_->pictures.get(picture);
  if (!p) return -1;
  width = p->image.width;
  height = p->image.height;
  return 0;
}

void Kit::fill_picture(Handle picture, Pixel colour) {
  if (EditablePicture* p = state_->pictures.get(picture))
    std::fill(p->image.pixels.begin(), p->image.pixels.end(), colour);
}

// A plain copy, no blending, cut to both pictures; the two may be the same picture.
void Kit::copy_picture_rect(Handle from, int sx, int sy, int w, int h, Handle to, int dx, int dy) {
  EditablePicture* src = state_->pictures.get(from);
  EditablePicture* dst = state_->pictures.get(to);
  if (!src || !dst) return;
  // When both handles name one picture, the source is read from a copy, so an overlapping copy
  // reads the original pixels rather than ones it has just written.
  Image part_source = src == dst ? src->image : Image();
  const Image& source = src == dst ? part_source : src->image;
  render::copy_rect(dst->image, dx, dy, source, sx, sy, w, h);
}

Handle Kit::make_drawable(Handle picture) {
  const EditablePicture* p = state_->pictures.get(picture);
  // The drawable gets a resolved snapshot, so later edits to the picture or its palette don't
  // reach it.
  return p ? state_->drawables.add(DrawablePixels(resolved(*p))) : kNoHandle;
}

Handle Kit::make_drawable(const Image& image) {
  return valid_image(image) ? state_->drawables.add(DrawablePixels(image)) : kNoHandle;
}

Handle Kit::make_drawable(SharedImage image) {
  // The shared image stays shared until something writes into the drawable.
  return valid_image(*image) ? state_->drawables.add(DrawablePixels(std::move(image))) : kNoHandle;
}

// Each pixel's blue byte (after the palette) becomes its rule value, kept in every colour
// channel so the rule picture can also be drawn as grey.
Handle Kit::make_rule_drawable(Handle picture) {
  const EditablePicture* p = state_->pictures.get(picture);
  if (!p) return kNoHandle;
  Image rule = resolved(*p);
  for (Pixel& px : rule.pixels) px = Pixel{px.b, px.b, px.b, 255};
  return state_->drawables.add(DrawablePixels(std::move(rule)));
}

Handle Kit::load_drawable(std::string_view path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!read_path(path, bytes)) return kNoHandle;
  // The format is chosen by signature; anything that is neither BMP nor JPEG is read as PNG.
  std::optional<Image> image = is_bmp(bytes)    ? read_bmp(bytes)
                               : is_jpeg(bytes) ? read_jpeg(bytes, error)
                                                : read_png(bytes, error);
  return image ? state_->drawables.add(DrawablePixels(std::move(*image))) : kNoHandle;
}

int Kit::drawable_size(Handle drawable, int& width, int& height) {
  const Image* d = state_->drawable_image(drawable);
  if (!d) return -1;
  width = d->width;
  height = d->height;
  return 0;
}

const Image* Kit::drawable(Handle drawable) const {
  return state_->drawable_image(drawable);
}

void Kit::free_drawable(Handle drawable) {
  if (!state_->drawables.get(drawable)) return;
  // drawable_changing runs the recorded steps while the drawable still exists, since they look it
  // up when they run; freeing the target sends draws back to the back buffer.
  state_->drawable_changing(drawable);
  if (state_->drawables.remove(drawable) && state_->draw_target == drawable)
    state_->draw_target = kNoHandle;
}

void Kit::free_all_drawables() {
  // Every pending step runs before all drawables go, and the screen is drawn again at the next
  // present.
  state_->drawable_changing(kNoHandle);
  state_->drawables.clear();
  state_->draw_target = kNoHandle;
}

Handle Kit::make_capture_target() {
  return state_->drawables.add(
      DrawablePixels(Image(state_->config.width, state_->config.height, Pixel{0, 0, 0, 255})));
}

// Copies the back buffer's x1..x2-1, y1..y2-1 into the top-left of `target`; the rectangle
// must lie on the screen.
int Kit::capture_screen(int x1, int y1, int x2, int y2, Handle target) {
  // Taking the writable copy detaches the target from any shared picture before the checks.
  Image* d = state_->drawable_to_change(target);
  const Image& screen = state_->back_buffer;
  if (!d || x1 < 0 || y1 < 0 || x2 <= x1 || y2 <= y1 || x2 > screen.width || y2 > screen.height)
    return -1;
  // Recorded steps run first, so the copy includes every draw made so far. Capturing 10..49 copies
  // 40 columns.
  state_->drawable_changing(target);
  render::copy_rect(*d, 0, 0, state_->back_buffer, x1, y1, x2 - x1, y2 - y1);
  return 0;
}

}  // namespace zefr
