// Our picture encoder: delta stage, run-length stage, LZ stage, then the header.
#include "archive/picture_codec.h"
#include "archive/picture_format.h"

namespace zefr {
namespace {

using namespace picture;

// Little-endian writes into bytes already allocated in `out`.
void put_u16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void put_u32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  put_u16(out, at, v & 0xFFFF);
  put_u16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<uint8_t> encode_picture(const Image& image, PictureStages stages) {
  // An empty image, a side over the limit, or a pixel count that disagrees with the size gives an
  // empty entry.
  if (image.empty() || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    return {};
  std::vector<uint8_t> raw(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Pixel p = image.pixels[i];
    raw[i * 4] = p.b;
    raw[i * 4 + 1] = p.g;
    raw[i * 4 + 2] = p.r;
    raw[i * 4 + 3] = p.a;
  }
  // Stages run in the reverse of decoding order: delta on the BGRA bytes, then run-length, then LZ
  // over the result.
  if (stages.delta) delta_encode(raw);
  if (stages.run_length) raw = run_length_encode(raw);
  const std::vector<uint8_t> packed = lz_compress(raw);

  std::vector<uint8_t> entry(kHeaderSize);
  entry[2] = uint8_t((stages.run_length ? kRunLengthFlag : 0) | (stages.delta ? kDeltaFlag : 0));
  entry[3] = kBytesPerPixel;
  put_u32(entry, 4, uint32_t(packed.size()));
  // This field holds the LZ stage's input length, which is the run-length stream's length when
  // that stage is on.
  put_u32(entry, 8, uint32_t(raw.size()));
  put_u16(entry, 12, uint32_t(image.width));
  put_u16(entry, 14, uint32_t(image.height));
  entry.insert(entry.end(), packed.begin(), packed.end());
  return entry;
}

std::vector<uint8_t> encode_picture(const Image& image) {
  std::vector<uint8_t> best;
  // All four stage choices are tried. The strict comparison keeps the earlier one on a tie, so the
  // plain encoding wins at equal size.
  for (const bool delta : {false, true})
    for (const bool run_length : {false, true}) {
      std::vector<uint8_t> entry = encode_picture(image, {run_length, delta});
      if (best.empty() || entry.size() < best.size()) best = std::move(entry);
    }
  return best;
}

}  // namespace zefr
