// Any bytes given to the PNG reader give a picture or an error, never a fault; a picture read
// is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<zefr::Image> image = zefr::read_png(std::span(data, size), &error);
  if (!image) return 0;
  std::vector<uint8_t> encoded;
  if (!zefr::write_png(*image, encoded)) std::abort();
  std::optional<zefr::Image> again = zefr::read_png(encoded, &error);
  if (!again || again->pixels != image->pixels) std::abort();
  return 0;
}
