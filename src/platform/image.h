// A 32-bit picture in memory: rows top-down, each pixel the bytes blue, green, red, alpha.
// This is the one pixel layout of the whole system: editable pictures, drawables, the back
// buffer and decoded archive pictures all use it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zefr {

struct Pixel {
  uint8_t b = 0, g = 0, r = 0, a = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};
static_assert(sizeof(Pixel) == 4);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row after row

  Image() = default;
  Image(int w, int h, Pixel fill = {}) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  Pixel& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Pixel& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  std::span<Pixel> row(int y) { return {pixels.data() + size_t(y) * size_t(width), size_t(width)}; }
  std::span<const Pixel> row(int y) const {
    return {pixels.data() + size_t(y) * size_t(width), size_t(width)};
  }
};

// A picture that several owners read and none changes: the picture store, the layers and the
// kit's drawables made from it hold one copy of its pixels between them. A default one holds
// nothing and reads as the empty picture.
class SharedImage {
 public:
  SharedImage() = default;
  explicit SharedImage(Image image) : image_(std::make_shared<const Image>(std::move(image))) {}

  const Image& operator*() const { return image_ ? *image_ : kNothing; }
  const Image* operator->() const { return &**this; }
  explicit operator bool() const { return image_ != nullptr; }
  // The same pixels, not merely equal ones.
  bool shares(const SharedImage& other) const { return image_ == other.image_; }

 private:
  std::shared_ptr<const Image> image_;
  static inline const Image kNothing{};
};

// Largest picture side the system accepts from any file; keeps size arithmetic far from overflow.
constexpr int kMaxImageSide = 16384;

}  // namespace zefr
