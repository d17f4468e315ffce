// Any bytes given to the BMP reader give a picture or an error, never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<zefr::Image> image = zefr::read_bmp(std::span(data, size), &error);
  if (image && image->pixels.size() != size_t(image->width) * size_t(image->height)) std::abort();
  if (!image && error.empty()) std::abort();
  return 0;
}
