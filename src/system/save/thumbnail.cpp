/*
 * Chooses the source for a save's thumbnail and shrinks it by nearest-pixel sampling to the size
 * from the parameter file. make_thumbnail tries the background's own "thm1_" picture, then the
 * named picture, then the captured screen. It moves on only when the background picture fails to
 * load or the name is empty. The back buffer is captured into engine.save.screen_capture only when
 * no capture is already held there.
 */
#include "system/save/thumbnail.h"

#include "archive/picture_load.h"

namespace zefr {
namespace {

constexpr int kParamThumbnailWidth = 127;
constexpr int kParamThumbnailHeight = 128;
constexpr int kPictureStepBits = 8;
constexpr int kScreenStepBits = 4;

}  // namespace

ThumbnailSize thumbnail_size(const Engine& engine) {
  const int w = engine.params.param[kParamThumbnailWidth];
  const int h = engine.params.param[kParamThumbnailHeight];
  // A rejected size yields the default ThumbnailSize, whose bytes() of 0 makes make_thumbnail
  // return an empty image.
  if (w <= 0 || h <= 0 || w > kMaxThumbnailSide || h > kMaxThumbnailSide) return {};
  return {w, h};
}

Image scale_thumbnail(const Image& source, ThumbnailSize size, int step_bits) {
  Image out(size.width, size.height);
  // An empty source still yields an image of the target size, which is why a named picture that
  // fails to load gives a blank thumbnail.
  if (source.empty() || size.bytes() == 0) return out;
  // Steps are fixed-point and round down, so samples stay below the source edge. For 640 wide
  // scaled to 160 with 8 bits, step_x = (640 << 8) / 160 = 1024, and x = 3 samples (3 * 1024) >> 8
  // = 12.
  const int64_t step_x = (int64_t(source.width) << step_bits) / size.width;
  const int64_t step_y = (int64_t(source.height) << step_bits) / size.height;
  for (int y = 0; y < size.height; ++y) {
    const int sy = int((y * step_y) >> step_bits);
    for (int x = 0; x < size.width; ++x) {
      out.at(x, y) = source.at(int((x * step_x) >> step_bits), sy);
    }
  }
  return out;
}

Image make_thumbnail(Engine& engine) {
  const ThumbnailSize size = thumbnail_size(engine);
  if (size.bytes() == 0) return {};
  const std::string& background = engine.layers.background.name;
  if (!background.empty()) {
    LoadedPicture own = load_picture_quiet(engine.archives, "thm1_" + background);
    if (own.ok()) return scale_thumbnail(own.image, size, kPictureStepBits);
  }
  const std::string& named = engine.save.thumbnail_name;
  if (!named.empty()) {
    // A named picture that does not load gives a blank thumbnail, not the screen.
    return scale_thumbnail(load_picture_quiet(engine.archives, named).image, size,
                           kPictureStepBits);
  }
  if (engine.save.screen_capture.empty()) engine.save.screen_capture = engine.kit.back_buffer();
  return scale_thumbnail(engine.save.screen_capture, size, kScreenStepBits);
}

}  // namespace zefr
