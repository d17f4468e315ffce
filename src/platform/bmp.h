// Windows BMP pictures: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or
// top-down, with the core, info and V4/V5 headers; 16 and 32 bits with or without bit-field
// masks. Run-length compressed files are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/image.h"

namespace zefr {

// True when `bytes` starts like a BMP file ("BM").
bool is_bmp(std::span<const uint8_t> bytes);

// Decodes to BGRA. Alpha comes from an alpha mask or, at 32 bits without one, from the fourth
// byte unless every pixel's is 0 (the common "unused" byte): then the picture is opaque.
std::optional<Image> read_bmp(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace zefr
