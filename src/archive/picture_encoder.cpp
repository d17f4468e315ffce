// Our picture encoder: delta stage, run-length stage, LZ stage, then the header.
#include <cstring>

#include "archive/picture_codec.h"
#include "archive/picture_format.h"

namespace zefr {
namespace picture {
namespace {

// Tokens for `in` of literal bytes, at most 128 to a token.
void put_literals(std::vector<uint8_t>& out, const uint8_t* in, size_t n) {
  while (n > 0) {
    const size_t len = std::min<size_t>(n, kRunLiteralMax);
    out.push_back(uint8_t(len - 1));
    out.insert(out.end(), in, in + len);
    in += len;
    n -= len;
  }
}

struct Run {
  size_t unit = 0, count = 0;
  // Bytes saved against leaving them as literals (a run also splits the literal token).
  ptrdiff_t gain() const { return ptrdiff_t(unit * count) - ptrdiff_t(2 + unit) - 1; }
};

// The best repeat of a 1- to 4-byte unit that starts at `at`.
Run longest_run(std::span<const uint8_t> in, size_t at) {
  Run best;
  for (size_t unit = 1; unit <= 4; ++unit) {
    const uint8_t* value = &in[at];
    size_t count = 1;
    while (count < size_t(kRunCountMax) && at + (count + 1) * unit <= in.size() &&
           std::memcmp(value + count * unit, value, unit) == 0)
      ++count;
    const Run run{unit, count};
    if (count > 1 && run.gain() > best.gain()) best = run;
  }
  return best;
}

}  // namespace

std::vector<uint8_t> run_length_encode(std::span<const uint8_t> in) {
  std::vector<uint8_t> out;
  out.reserve(in.size() / 4 + 16);
  size_t pos = 0, literal_start = 0;
  while (pos < in.size()) {
    const Run run = longest_run(in, pos);
    if (run.count < 2 || run.gain() <= 0) {
      ++pos;
      continue;
    }
    put_literals(out, &in[literal_start], pos - literal_start);
    const size_t code = run.count - 1;
    out.push_back(uint8_t(0x80 | (run.unit - 1) << 5 | code >> 8));
    out.push_back(uint8_t(code & 0xFF));
    out.insert(out.end(), &in[pos], &in[pos] + run.unit);
    pos += run.unit * run.count;
    literal_start = pos;
  }
  put_literals(out, in.data() + literal_start, pos - literal_start);
  return out;
}

}  // namespace picture

namespace {

using namespace picture;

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
  if (stages.delta) delta_encode(raw);
  if (stages.run_length) raw = run_length_encode(raw);
  const std::vector<uint8_t> packed = lz_compress(raw);

  std::vector<uint8_t> entry(kHeaderSize);
  entry[2] = uint8_t((stages.run_length ? kRunLengthFlag : 0) | (stages.delta ? kDeltaFlag : 0));
  entry[3] = kBytesPerPixel;
  put_u32(entry, 4, uint32_t(packed.size()));
  put_u32(entry, 8, uint32_t(raw.size()));
  put_u16(entry, 12, uint32_t(image.width));
  put_u16(entry, 14, uint32_t(image.height));
  entry.insert(entry.end(), packed.begin(), packed.end());
  return entry;
}

std::vector<uint8_t> encode_picture(const Image& image) {
  std::vector<uint8_t> best;
  for (const bool delta : {false, true})
    for (const bool run_length : {false, true}) {
      std::vector<uint8_t> entry = encode_picture(image, {run_length, delta});
      if (best.empty() || entry.size() < best.size()) best = std::move(entry);
    }
  return best;
}

}  // namespace zefr
