/*
 * Decodes BMP bytes into a BGRA Image. read_bmp takes the pixel-data offset from the file header,
 * then size, depth and compression from the core or info header, then bit-field masks or a
 * palette, and last walks the rows, turning each pixel through a palette lookup, mask Channels or
 * direct bytes. Each region is bounds-checked with Reader::ok before its bytes are read.
 */
#include "platform/bmp.h"

#include <algorithm>
#include <array>
#include <bit>

namespace zefr {
namespace {

struct Reader {
  std::span<const uint8_t> bytes;
  // Checks at first so that at + n can never overflow.
  bool ok(size_t at, size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
  // Little-endian and unchecked: callers test ok for the range first.
  uint32_t u16(size_t at) const { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; }
  uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!mask) return;
    // Turns a mask into a plain range: 0x7C00 gives shift 10 and max 31.
    shift = std::countr_zero(mask);
    max = mask >> shift;
  }
  uint8_t from(uint32_t value) const {
    if (!mask) return 0;
    uint32_t v = (value & mask) >> shift;
    // Rounded scale to 0..255: 31 of 31 gives 255, 16 of 31 gives (4080 + 15) / 31 = 132.
    return uint8_t((uint64_t(v) * 255 + max / 2) / max);
  }
};

std::optional<Image> fail(std::string* error, const char* message) {
  if (error) *error = message;
  return std::nullopt;
}

constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

}  // namespace

bool is_bmp(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<Image> read_bmp(std::span<const uint8_t> bytes, std::string* error) {
  Reader in{bytes};
  if (!is_bmp(bytes) || !in.ok(0, 18)) return fail(error, "not a BMP file");
  size_t data_offset = in.u32(10);
  size_t header_size = in.u32(14);
  if (!in.ok(14, header_size)) return fail(error, "damaged BMP: header cut off");

  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = kRgb, colours_used = 0;
  // A 12-byte core header has 16-bit sizes and 3-byte palette entries; larger headers have 32-bit
  // sizes.
  bool core = header_size == 12;
  if (core) {
    width = in.u16(18);
    height = int16_t(in.u16(20));
    bits = in.u16(24);
  } else if (header_size >= 40) {
    width = int32_t(in.u32(18));
    height = int32_t(in.u32(22));
    bits = in.u16(28);
    compression = in.u32(30);
    colours_used = in.u32(46);
  } else {
    return fail(error, "damaged BMP: unknown header size");
  }
  bool top_down = height < 0;
  height = top_down ? -height : height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    return fail(error, "BMP size is outside the accepted range");

  // Masks sit right after the 40-byte part of the header: inside a V2..V5 header, or just
  // behind a plain info header. An alpha mask exists from V3 on, or with alpha bit fields.
  uint32_t masks[4] = {0, 0, 0, 0};
  bool has_masks = compression == kBitFields || compression == kAlphaBitFields;
  if (compression != kRgb && !has_masks) return fail(error, "compressed BMP is not supported");
  if (has_masks) {
    size_t at = 14 + 40;
    // Three masks after a plain info header, four when the header is 56 bytes or more or alpha bit
    // fields are named.
    size_t count = compression == kAlphaBitFields || header_size >= 56 ? 4 : 3;
    if (!in.ok(at, count * 4)) return fail(error, "damaged BMP: masks cut off");
    for (size_t i = 0; i < count; ++i) masks[i] = in.u32(at + i * 4);
  } else if (bits == 16) {
    // 16 bits without masks is 5-5-5 RGB with the top bit unused.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  }
  if (has_masks && bits != 16 && bits != 32)
    return fail(error, "damaged BMP: masks need 16 or 32 bits");

  // Palette for 1, 4 and 8 bits.
  std::array<Pixel, 256> palette;
  palette.fill(Pixel{0, 0, 0, 255});  // indexes beyond the stored palette are black
  if (bits == 1 || bits == 4 || bits == 8) {
    size_t entry = core ? 3 : 4;
    // Without a colour count, the palette is whatever fits before the pixel data.
    size_t at = 14 + header_size;
    // A 40-byte header with pixel data at 1078 leaves 1024 bytes, room for 256 four-byte entries.
    size_t room = data_offset > at ? (data_offset - at) / entry : 0;
    // Never more than 2^bits entries, so an index always stays inside the 256-entry table.
    size_t count = std::min<size_t>(colours_used ? colours_used : room, size_t(1) << bits);
    if (!in.ok(at, count * entry)) return fail(error, "damaged BMP: palette cut off");
    for (size_t i = 0; i < count; ++i)
      palette[i] =
          Pixel{bytes[at + i * entry], bytes[at + i * entry + 1], bytes[at + i * entry + 2], 255};
  } else if (bits != 16 && bits != 24 && bits != 32) {
    return fail(error, "BMP bit depth is not supported");
  }

  // Rows are padded to 4 bytes: 3 pixels at 24 bits need 72 bits, stored as 12 bytes.
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  if (!in.ok(data_offset, stride * size_t(height)))
    return fail(error, "damaged BMP: pixel data cut off");

  Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  bool mask_pixels = bits == 16 || has_masks;
  bool alpha_byte = bits == 32 && !has_masks;
  bool any_alpha = false;
  Image image(static_cast<int>(width), static_cast<int>(height));
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* line = bytes.data() + data_offset + stride * size_t(row);
    int y = int(top_down ? row : height - 1 - row);
    for (int x = 0; x < int(width); ++x) {
      Pixel& p = image.at(x, y);
      if (bits < 16) {
        size_t bit = size_t(x) * bits;
        // Most significant bits come first: at 4 bits, even x takes the high nibble and odd x the
        // low one.
        uint8_t index = uint8_t((line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
        p = palette[index];
      } else if (mask_pixels) {
        uint32_t v =
            bits == 16 ? Reader{{line + x * 2, 2}}.u16(0) : Reader{{line + x * 4, 4}}.u32(0);
        p = Pixel{blue.from(v), green.from(v), red.from(v),
                  masks[3] ? alpha.from(v) : uint8_t(255)};
      } else {
        const uint8_t* s = line + size_t(x) * (bits / 8);
        // Stored blue, green, red (then alpha), the same order as Pixel.
        p = Pixel{s[0], s[1], s[2], alpha_byte ? s[3] : uint8_t(255)};
        any_alpha |= alpha_byte && s[3] != 0;
      }
    }
  }
  if (alpha_byte && !any_alpha)
    for (Pixel& p : image.pixels) p.a = 255;
  return image;
}

}  // namespace zefr
