/*
 * Draws Shift-JIS text into an Image one character at a time, with a pen that moves right. Each
 * glyph is rendered at the requested size the first time it is needed and kept in the caller's
 * map. Its coverage is then blended over the canvas in a single colour.
 */
#include "text/sized_text.h"

#include <algorithm>

#include "text/message_glyphs.h"

namespace zefr {
namespace {

// The glyph pictures carry a margin around the character.
constexpr int kGlyphMarginY = 8;

const Image& glyph(const MessageFont& font, SizedGlyphs& glyphs, uint16_t code, int size) {
  // The size sits in the upper 16 bits and the code in the lower 16, so one code gets a separate
  // entry at each size. For example, size 24 with code 0x82A0 gives 0x001882A0.
  const uint32_t key = uint32_t(size) << 16 | code;
  auto it = glyphs.find(key);
  if (it == glyphs.end()) it = glyphs.emplace(key, sized_glyph_picture(font, code, size)).first;
  return it->second;
}

// Lays the glyph's coverage over the canvas in `colour`.
void blend_glyph(const Image& g, Image& canvas, int left, int top, Pixel colour) {
  for (int row = 0; row < g.height; ++row) {
    const int y = top + row;
    if (y < 0 || y >= canvas.height) continue;
    for (int col = 0; col < g.width; ++col) {
      const int x = left + col;
      if (x < 0 || x >= canvas.width) continue;
      // The glyph picture's green channel is read as coverage.
      const int cover = g.at(col, row).g;
      if (cover == 0) continue;
      Pixel& p = canvas.at(x, y);
      const auto mix = [cover](uint8_t from, uint8_t to) {
        // A linear mix toward the colour: cover 255 gives the colour, and cover 128 from 0 toward
        // 200 gives 100.
        return uint8_t(from + (int(to) - int(from)) * cover / 255);
      };
      p.r = mix(p.r, colour.r);
      p.g = mix(p.g, colour.g);
      p.b = mix(p.b, colour.b);
      // Alpha only grows, so on a transparent canvas overlapping glyphs keep their most opaque
      // coverage.
      p.a = std::max(p.a, uint8_t(cover));
    }
  }
}

}  // namespace

void draw_sized_text(const MessageFont& font, SizedGlyphs& glyphs, Image& canvas,
                     std::string_view text, int x, int y, Pixel colour, int clip, int size,
                     int advance) {
  int pen = x;
  for (size_t pos = 0; pos < text.size();) {
    const SjisCharacter c = sjis_character_at(text, pos);
    // A length of 0 means no character could be read there, and drawing stops.
    if (c.length == 0) break;
    pos += c.length;
    const int step = c.code > 0xFF ? advance : advance / 2;
    // With x = 10, clip = 100 and advance = 24, full-width characters are drawn at pens 10, 34, 58
    // and 82. The next pen, 106, would end at 130, past 110, so drawing stops.
    if (pen + step > x + clip) break;
    // Blanks and control codes still advance the pen but draw nothing.
    if (c.code > ' ')
      blend_glyph(glyph(font, glyphs, c.code, size), canvas, pen, y - kGlyphMarginY, colour);
    pen += step;
  }
}

}  // namespace zefr
