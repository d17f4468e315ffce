/*
 * Turns single Shift-JIS character codes into fixed-size grey cells using one FreeType face. A
 * code becomes Shift-JIS bytes, the text codec turns them into UTF-8, and that is decoded to the
 * one Unicode code point that selects the glyph. open() must succeed before render() can be
 * called. The FreeType library and face live in a Face that the renderer owns, and they are
 * released together. Coverage from FreeType's 256-level bitmap is scaled to 65 levels as it is
 * copied into the cell.
 */
#include "platform/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>

#include "platform/text_codec.h"

namespace zefr {
namespace {

// Decodes the one UTF-8 sequence that makes up `utf8`, or gives 0.
char32_t single_code_point(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const auto byte = [&](size_t i) { return char32_t(uint8_t(utf8[i])); };
  const char32_t b0 = byte(0);
  // The lead byte alone fixes the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4.
  // Any other lead byte gives 0, and so does a string with more or fewer bytes than that length.
  size_t length = b0 < 0x80         ? 1
                  : (b0 >> 5) == 6  ? 2
                  : (b0 >> 4) == 14 ? 3
                  : (b0 >> 3) == 30 ? 4
                                    : 0;
  if (length == 0 || utf8.size() != length) return 0;
  if (length == 1) return b0;
  // 0x7F >> length keeps the lead byte's payload bits (5, 4 or 3), and each following byte adds
  // its low six bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = b0 & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
  return cp;
}

// 256 coverage levels to 65, rounding to nearest.
uint8_t to_65_levels(uint8_t v) {
  // Adding 127 before dividing by 255 rounds to the nearest level: 255 maps to 64, 128 to 32 (8319
  // / 255), and 0 to 0.
  return uint8_t((v * 64 + 127) / 255);
}

}  // namespace

struct GlyphRenderer::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

char32_t sjis_code_to_unicode(uint16_t code) {
  std::string bytes;
  if (code > 0xFF) bytes.push_back(char(code >> 8));
  bytes.push_back(char(code & 0xFF));
  std::optional<std::string> utf8 = text::sjis_to_utf8(bytes);
  return utf8 ? single_code_point(*utf8) : 0;
}

std::unique_ptr<GlyphRenderer> GlyphRenderer::open(const std::string& path, int index,
                                                   const GlyphStyle& style, std::string& error) {
  // Made before any check, so that every early return frees whatever FreeType state was created,
  // through the Face destructor.
  auto face = std::make_unique<Face>();
  if (style.pixel_size <= 0 || style.pixel_size > 1000) {
    error = "font size " + std::to_string(style.pixel_size) + " is out of range";
    return nullptr;
  }
  if (FT_Init_FreeType(&face->library) != 0) {
    error = "FreeType could not start";
    return nullptr;
  }
  if (FT_New_Face(face->library, path.c_str(), index, &face->face) != 0) {
    // Cleared so that the destructor calls FT_Done_Face only on a face that opened.
    face->face = nullptr;
    error = path + ": not a usable font file";
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(style.pixel_size)) != 0) {
    error = path + ": size " + std::to_string(style.pixel_size) + " cannot be set";
    return nullptr;
  }
  return std::unique_ptr<GlyphRenderer>(new GlyphRenderer(std::move(face), style));
}

GlyphRenderer::GlyphRenderer(std::unique_ptr<Face> face, const GlyphStyle& style)
    : face_(std::move(face)), style_(style) {}

GlyphRenderer::~GlyphRenderer() = default;

GlyphCell GlyphRenderer::render(uint16_t code, int width, int height) const {
  GlyphCell cell{std::max(width, 0), std::max(height, 0), {}};
  // Zero-filled first, so every early return below still yields a blank cell of the requested
  // size. A negative width or height gives an empty cell.
  cell.grey.assign(size_t(cell.width) * size_t(cell.height), 0);
  const char32_t cp = sjis_code_to_unicode(code);
  // Code point 0 stands for no character, so a code that decodes to U+0000 also renders blank.
  if (cp == 0 || cell.grey.empty()) return cell;
  FT_Face face = face_->face;
  const FT_UInt glyph_index = FT_Get_Char_Index(face, cp);
  if (glyph_index == 0 || FT_Load_Glyph(face, glyph_index, FT_LOAD_DEFAULT) != 0) return cell;
  if (style_.bold) FT_GlyphSlot_Embolden(face->glyph);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return cell;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // Only 8-bit grey bitmaps stored top-down (non-negative pitch) are copied; any other bitmap
  // leaves the cell blank.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr || bitmap.pitch < 0)
    return cell;

  // The ascender is in 26.6 fixed point, so shifting right by 6 gives whole pixels.
  const int ascent = int(face->size->metrics.ascender >> 6);
  const int top =
      std::max(0, ascent - face->glyph->bitmap_top - style_.y_adjust + 6 - style_.top_trim);
  const int left = std::max(0, face->glyph->bitmap_left);
  // Rows and columns past the cell's bottom and right edges are dropped. When top or left already
  // lies outside the cell, the count is zero or negative and nothing is copied.
  const int rows = std::min(int(bitmap.rows), cell.height - top);
  const int cols = std::min(int(bitmap.width), cell.width - left);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    uint8_t* dst = cell.grey.data() + size_t(top + y) * size_t(cell.width) + size_t(left);
    for (int x = 0; x < cols; ++x) dst[x] = to_65_levels(src[x]);
  }
  return cell;
}

}  // namespace zefr
