#include "platform/png.h"

#include <png.h>

#include "platform/files.h"

namespace zefr {
namespace {

void set_error(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

std::optional<Image> read_png(std::span<const uint8_t> bytes, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    set_error(error, std::string("not a readable PNG: ") + png.message);
    return std::nullopt;
  }
  if (png.width == 0 || png.height == 0 || png.width > uint32_t(kMaxImageSide) ||
      png.height > uint32_t(kMaxImageSide)) {
    set_error(error, "PNG size " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                         " is outside 1.." + std::to_string(kMaxImageSide));
    png_image_free(&png);
    return std::nullopt;
  }
  // Deflate shrinks data at most about 1032:1, so a file too small to hold even one bit per
  // pixel is damaged; refusing it here avoids allocating a huge picture for a tiny file.
  uint64_t least_raw = uint64_t(png.height) * (1 + (uint64_t(png.width) + 7) / 8);
  if (uint64_t(bytes.size()) * 1100 < least_raw) {
    set_error(error, "damaged PNG: too little data for its size");
    png_image_free(&png);
    return std::nullopt;
  }
  // The picture's bytes are blue, green, red, alpha per pixel: libpng's BGRA format.
  png.format = PNG_FORMAT_BGRA;
  Image image(int(png.width), int(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), int(png.width) * 4, nullptr)) {
    set_error(error, std::string("damaged PNG: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool write_png(const Image& image, std::vector<uint8_t>& out) {
  if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height))
    return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = uint32_t(image.width);
  png.height = uint32_t(image.height);
  png.format = PNG_FORMAT_BGRA;  // the buffer's layout; the file is stored as RGBA
  const void* pixels = image.pixels.data();
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, pixels, image.width * 4, nullptr))
    return false;
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels, image.width * 4, nullptr))
    return false;
  encoded.resize(size);
  out = std::move(encoded);
  return true;
}

bool write_png_file(const Image& image, const std::string& path, std::string* error) {
  std::vector<uint8_t> encoded;
  if (!write_png(image, encoded)) {
    set_error(error, path + ": cannot encode an empty picture as PNG");
    return false;
  }
  std::string why;
  if (!write_file_atomic(path, encoded, why)) {
    set_error(error, why);
    return false;
  }
  return true;
}

}  // namespace zefr
