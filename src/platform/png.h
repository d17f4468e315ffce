// PNG pictures: reading any PNG into the system's BGRA picture, writing a picture as RGBA PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

// Decodes a PNG of any colour type and bit depth to BGRA, alpha kept (opaque when the file has
// none). Sides beyond kMaxImageSide are refused. On failure returns nothing and, when `error`
// is given, a one-line reason.
std::optional<Image> read_png(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Encodes `image` as an 8-bit RGBA PNG. False (with `out` untouched) for an empty picture.
bool write_png(const Image& image, std::vector<uint8_t>& out);

// Encodes and writes `image` to `path` (atomically: a crash never leaves half a file).
bool write_png_file(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace zefr
