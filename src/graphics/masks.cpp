// Rule pictures: the mask picture that MASK and MFADE load, and the generated masks.
#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/masks.h"
#include "graphics/picture_store.h"

namespace zefr {

using namespace gfx;

namespace gfx {

namespace {

// Clips the rectangle to the image on all four sides, so negative x or y and sizes past the right
// or bottom edge are safe, and paints every covered pixel grey v with alpha 255.
void fill_block(Image& img, int x, int y, int w, int h, uint8_t v) {
  const int x2 = std::min(img.width, x + w), y2 = std::min(img.height, y + h);
  for (int yy = std::max(0, y); yy < y2; ++yy)
    for (int xx = std::max(0, x); xx < x2; ++xx) img.at(xx, yy) = {v, v, v, 255};
}

// Tiles the image with size x size squares from the top-left, in row order, each a grey from the
// low byte of one next_random draw; squares at the right and bottom edges are cut off by
// fill_block.
void random_blocks(Engine& e, Image& img, int size) {
  for (int y = 0; y < img.height; y += size)
    for (int x = 0; x < img.width; x += size)
      fill_block(img, x, y, size, size, uint8_t(next_random(e) & 0xFF));
}

}  // namespace

Image make_mask_picture(Engine& e, int type, int w, int h) {
  // The picture starts opaque black, and stays so for a non-positive size or a type outside 0..9.
  Image img(w, h, Pixel{0, 0, 0, 255});
  if (w <= 0 || h <= 0) return img;
  switch (type) {
    case 0:
      // With an even h, each even row r gets r * 255 / h and each odd row r, as the mirror of h -
      // 1 - r, gets (h - 1 - r) * 255 / h, so two opposite ramps interleave; with h = 480, row 0
      // is 0 and row 1 is 253.
      for (int i = 0; i < h; i += 2) {
        const auto v = uint8_t(i * 255 / h);
        fill_block(img, 0, i, w, 1, v);
        fill_block(img, 0, h - 1 - i, w, 1, v);
      }
      break;
    case 1:
      // The same interleaved ramps as type 0, over columns instead of rows.
      for (int i = 0; i < w; i += 2) {
        const auto v = uint8_t(i * 255 / w);
        fill_block(img, i, 0, 1, h, v);
        fill_block(img, w - 1 - i, 0, 1, h, v);
      }
      break;
    // Types 2 to 5 are random grey squares of side 1, 4, 16 and 64 pixels.
    case 2:
      random_blocks(e, img, 1);
      break;
    case 3:
      random_blocks(e, img, 4);
      break;
    case 4:
      random_blocks(e, img, 16);
      break;
    case 5:
      random_blocks(e, img, 64);
      break;
    case 6:
    // Types 6 and 7 give the same picture: each whole row takes its own random grey.
    case 7:
      for (int y = 0; y < h; ++y) fill_block(img, 0, y, w, 1, uint8_t(next_random(e) & 0xFF));
      break;
    case 8: {
      // The square in column i - j and row j gets i * 255 / n, so every 40-pixel square on one
      // anti-diagonal shares a grey, darkest at the top-left; with 640 x 480, n is 28 and diagonal
      // 10 gets 91.
      const int n = (w + h) / 40;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < w / 40; ++j)
          if (i - j >= 0) fill_block(img, (i - j) * 40, j * 40, 40, 40, uint8_t(i * 255 / n));
      break;
    }
    case 9: {
      // Vertical bands of width step, each grey with x * 255 / w computed in 64 bits; with w =
      // 640, step is 2 and the band at x = 320 gets 127.
      const int step = std::max(1, w / 255);
      for (int x = 0; x < w; x += step)
        fill_block(img, x, 0, step, h, uint8_t(int64_t(x) * 255 / w));
      break;
    }
    default:
      break;
  }
  return img;
}

// Hands the picture to the kit, asks it for a rule drawable and frees the temporary picture handle
// either way; -1 for an empty image or a failed adoption.
int make_rule(Engine& e, const Image& img) {
  if (img.empty()) return -1;
  const int picture = e.kit.adopt_picture(img);
  if (picture < 0) return -1;
  const int rule = e.kit.make_rule_drawable(picture);
  e.kit.free_picture(picture);
  return rule;
}

// Drops both the stored generated picture and its rule handle.
void free_generated_mask(Engine& e) {
  Transition& t = e.layers.transition;
  t.generated = {};
  free_drawable(e, t.generated_rule);
}

void install_generated_mask(Engine& e, int type) {
  Transition& t = e.layers.transition;
  Image picture = make_mask_picture(e, type, screen_w(e), screen_h(e));
  // The same picture again (a wipe without randomness, as after a load): its rule stays.
  if (picture.width == t.generated.width && picture.height == t.generated.height &&
      picture.pixels == t.generated.pixels && e.kit.drawable(t.generated_rule))
    return;
  // The old mask must be freed before the move, since free_generated_mask clears t.generated.
  free_generated_mask(e);
  t.generated = std::move(picture);
  t.generated_rule = make_rule(e, t.generated);
}

}  // namespace gfx

// The raw name is kept even when the normalised name is empty or no picture loads; the old mask
// and rule are dropped first, so either case leaves no mask.
void set_mask_picture(Engine& e, std::string_view raw) {
  Transition& t = e.layers.transition;
  t.mask_name = std::string(raw);
  t.mask = {};
  free_drawable(e, t.mask_rule);
  const std::string name = normalise_name(e, raw);
  if (name.empty()) return;
  if (const SharedImage picture = load_stored_picture(e, name)) {
    t.mask = *picture;
    t.mask_rule = make_rule(e, t.mask);
  }
}

void generate_mask(Engine& e, int type) {
  // Types outside 0..9 are ignored and the current generated mask stays.
  if (type < 0 || type > 9) return;
  install_generated_mask(e, type);
}

}  // namespace zefr
