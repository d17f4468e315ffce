// The archive picture format: a 16-byte header, then a packed stream made by an LZ stage,
// optionally followed by a run-length stage and a per-channel delta stage. Decoding gives a
// BGRA picture; our encoder writes the same format (a `.zgp` file is one such entry).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

// The optional stages after the LZ stage, as the header's stage flags record them.
struct PictureStages {
  bool run_length = false;  // the LZ output is run-length coded
  bool delta = false;       // each byte channel holds differences to the previous pixel
  friend bool operator==(const PictureStages&, const PictureStages&) = default;
};

struct PictureResult {
  Image image;
  std::string error;  // empty on success, else a one-line reason
  bool ok() const { return error.empty(); }
};

// Decodes one picture entry. Never reads or writes outside its buffers: a damaged entry
// (short header, sizes out of range, a stream that ends early or points before its start)
// gives an error instead of a picture.
PictureResult decode_picture(std::span<const uint8_t> entry);

// Encodes `image` with the given stages.
std::vector<uint8_t> encode_picture(const Image& image, PictureStages stages);

// Encodes `image`, choosing the stages that make the entry smallest.
std::vector<uint8_t> encode_picture(const Image& image);

}  // namespace zefr
