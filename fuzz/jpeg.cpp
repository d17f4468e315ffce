// Any bytes given to the JPEG reader give an opaque picture or an error, never a fault; a
// picture read encodes again and decodes to the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<zefr::Image> image = zefr::read_jpeg(std::span(data, size), &error);
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const zefr::Pixel& p : image->pixels)
    if (p.a != 255) std::abort();
  std::optional<zefr::Image> again = zefr::read_jpeg(zefr::write_jpeg(*image, 90), &error);
  if (!again || again->width != image->width || again->height != image->height) std::abort();
  return 0;
}
