/*
 * Provides the menu's caption measurer and painter: a FreeType face, found through fontconfig or
 * given as a path, or, when none opens, a fallback that outlines one square per code point. Both
 * walk UTF-8 with next_code_point, so a broken byte costs one character, not the rest of the
 * caption. The FreeType variant renders each code point once, caches its 8-bit coverage and blends
 * it into the target in the caption colour. width sums the same cached advances that draw steps
 * by, so measured and drawn text line up.
 */
#include "platform/sdl/menu_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace zefr {
namespace {

// The next code point of a UTF-8 text; malformed bytes give U+FFFD and are skipped one by one.
char32_t next_code_point(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return uint8_t(s[i]); };
  const uint8_t b = byte(at);
  // Length from the lead byte's high bits: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
  // 11110xxx is 4; a continuation byte or any other lead gives 0.
  int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  // A bad lead byte or a sequence cut off by the end of the text yields U+FFFD and moves on by one
  // byte only.
  if (length == 0 || at + size_t(length) > s.size()) return ++at, U'\uFFFD';
  // Masks off the length marker: 0x7F >> 2 = 0x1F keeps five payload bits of a two-byte lead, and
  // >> 3 and >> 4 keep four and three.
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // A missing continuation byte stops here; resuming one byte on lets that byte begin the next
    // character.
    if ((byte(at + size_t(i)) & 0xC0) != 0x80) return ++at, U'\uFFFD';
    c = c << 6 | (byte(at + size_t(i)) & 0x3F);
  }
  at += size_t(length);
  return c;
}

void blend(Pixel& d, Pixel ink, int coverage) {
  const auto mix = [&](uint8_t dc, uint8_t sc) {
    // Rounds to nearest: full ink over black at coverage 128 gives (255 * 128 + 127) / 255 = 128.
    return uint8_t((sc * coverage + dc * (255 - coverage) + 127) / 255);
  };
  // Alpha rises toward opaque with coverage, so text stays visible on the overlay's transparent
  // pixels.
  d = Pixel{mix(d.b, ink.b), mix(d.g, ink.g), mix(d.r, ink.r), mix(d.a, 255)};
}

// Returns an empty path when no listed family is installed; index is set only on a match.
std::string find_font_file(int& index) {
  std::string found;
  // A configuration of our own, released when done, leaves no process-wide state behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "IPAGothic"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) continue;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(name)) == family) {
      found = reinterpret_cast<const char*>(file);
      // A font file can hold several faces; the index selects one, and 0 is the first.
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!found.empty()) break;
  }
  FcConfigDestroy(config);
  return found;
}

class FreeTypeText : public MenuText {
 public:
  ~FreeTypeText() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  // On failure make_menu_text discards the object, and the destructor releases whatever was
  // created.
  bool open(const std::string& file, int index, int pixel_size) {
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) return face_ = nullptr, false;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size)) != 0) return false;
    // FreeType size metrics are 26.6 fixed point; shifting by 6 gives whole pixels.
    ascent_ = int(face_->size->metrics.ascender >> 6);
    height_ = std::max(pixel_size,
                       int((face_->size->metrics.ascender - face_->size->metrics.descender) >> 6));
    return true;
  }

  int width(std::string_view utf8) override {
    int w = 0;
    for (size_t at = 0; at < utf8.size();) w += glyph(next_code_point(utf8, at)).advance;
    return w;
  }
  int line_height() override { return height_; }

  void draw(Image& target, int x, int top, std::string_view utf8, Pixel colour) override {
    for (size_t at = 0; at < utf8.size();) {
      const Glyph& g = glyph(next_code_point(utf8, at));
      for (int j = 0; j < g.h; ++j) {
        // top + ascent_ is the baseline row, and bitmap_top counts rows above it.
        const int ty = top + ascent_ - g.top + j;
        if (ty < 0 || ty >= target.height) continue;
        for (int i = 0; i < g.w; ++i) {
          const int tx = x + g.left + i;
          const int k = g.coverage[size_t(j * g.w + i)];
          if (tx >= 0 && tx < target.width && k > 0) blend(target.at(tx, ty), colour, k);
        }
      }
      x += g.advance;
    }
  }

 private:
  struct Glyph {
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> coverage;
  };

  // A code point that fails to load is cached as an empty glyph with no advance, so it takes no
  // space and is not loaded again.
  const Glyph& glyph(char32_t c) {
    auto it = cache_.find(c);
    if (it != cache_.end()) return it->second;
    Glyph g;
    if (FT_Load_Char(face_, c, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face_->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.advance = int(slot->advance.x >> 6);
      // Only 8-bit grey bitmaps are copied; any other mode keeps the advance but draws nothing.
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        g.w = int(bm.width);
        g.h = int(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.coverage.resize(size_t(g.w) * size_t(g.h));
        for (int j = 0; j < g.h; ++j)
          std::copy_n(bm.buffer + j * bm.pitch, g.w, g.coverage.begin() + j * g.w);
      }
    }
    // unordered_map keeps references to its elements valid across later inserts, so the returned
    // glyph outlives further lookups.
    return cache_.emplace(c, std::move(g)).first->second;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int ascent_ = 0, height_ = 0;
  std::unordered_map<char32_t, Glyph> cache_;
};

// Without a font: one outlined box per character.
class BoxText : public MenuText {
 public:
  explicit BoxText(int pixel_size) : size_(std::max(pixel_size, 8)) {}
  int width(std::string_view utf8) override {
    int n = 0;
    // Counts code points, since each is drawn as one square box.
    for (size_t at = 0; at < utf8.size(); ++n) next_code_point(utf8, at);
    return n * size_;
  }
  int line_height() override { return size_; }
  void draw(Image& target, int x, int top, std::string_view utf8, Pixel colour) override {
    for (size_t at = 0; at < utf8.size(); x += size_) {
      next_code_point(utf8, at);
      // Each step paints one pixel of all four edges, making an outline inset one pixel from the
      // square.
      for (int i = 1; i < size_ - 1; ++i) {
        for (auto [px, py] : {std::pair{x + i, top + 1},
                              {x + i, top + size_ - 2},
                              {x + 1, top + i},
                              {x + size_ - 2, top + i}}) {
          if (px >= 0 && py >= 0 && px < target.width && py < target.height)
            target.at(px, py) = colour;
        }
      }
    }
  }

 private:
  int size_;
};

}  // namespace

std::unique_ptr<MenuText> make_menu_text(const std::string& file, int pixel_size) {
  int index = 0;
  // An index found by fontconfig is used only on its own path; a given file opens its first face.
  const std::string path = file.empty() ? find_font_file(index) : file;
  if (!path.empty()) {
    auto text = std::make_unique<FreeTypeText>();
    if (text->open(path, index, pixel_size)) return text;
  }
  // Reached with no path or when FreeType cannot open the file, so captions always have a
  // measurer.
  return std::make_unique<BoxText>(pixel_size);
}

}  // namespace zefr
