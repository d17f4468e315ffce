// JPEG pictures (the frames of picture sequences): decoded by libjpeg-turbo into the system's
// BGRA picture, opaque.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

bool is_jpeg(std::span<const uint8_t> bytes);

// Decodes a baseline or progressive JPEG. A file the decoder finds damaged (cut short, bad
// data) is refused, as soon as the damage shows, rather than shown half grey; so are sides
// beyond kMaxImageSide. Memory follows the rows decoded, not the size the file declares. On
// failure returns nothing and, when `error` is given, a one-line reason.
std::optional<Image> read_jpeg(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Encodes `image` (alpha dropped) as a baseline JPEG of `quality` 1..100.
std::vector<uint8_t> write_jpeg(const Image& image, int quality);

}  // namespace zefr
