// The message font: which font file renders the game's face name, the glyph atlas with its
// cache, glyphs rendered at other sizes, the kana drawables, and text drawn onto pictures.
#include <algorithm>
#include <memory>

#include "platform/fonts.h"
#include "platform/glyphs.h"
#include "platform/printable.h"
#include "platform/text_codec.h"
#include "text/glyph_atlas.h"
#include "text/message_display.h"
#include "text/message_glyphs.h"
#include "text/picture_glyphs.h"

namespace zefr {
namespace {

// The engine place's own key naming a font file or family that replaces the game's font.
constexpr std::string_view kFontSection = "ZEFR";
constexpr std::string_view kFontFileKey = "FONT_FILE";

// Lead bytes of a double-byte Shift-JIS character. Any other byte stands alone.
bool is_lead_byte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Faces with a tall ascent ("メイリオ") sit lower in their cells; they move up by this much.
int top_trim(const std::string& font_name, int divisor, int size) {
  // The atlas passes divisor 3, so a size-24 face of that name moves up 8 pixels. Every other face
  // gets 0.
  return font_name == text::utf8_to_sjis_lossy("メイリオ") ? size / divisor : 0;
}

GlyphStyle style_for(const Engine& engine, int size, int trim_divisor) {
  const Settings& s = engine.settings;
  return {size, s.font_bold != 0, s.font_y_adj, top_trim(s.font_name, trim_divisor, size)};
}

// The edge plane blurred only twice, for glyphs rendered on demand.
void make_light_edge(std::span<const uint8_t> face, int width, int height,
                     std::span<uint8_t> edge) {
  // Zero-filled so that the one-pixel border, which the interior-only blur never writes, stays 0.
  // sized_glyph_picture zeroes the edge span for the same reason.
  std::vector<uint8_t> temporary(face.size(), 0);
  const auto at = [width](std::span<const uint8_t> in, int x, int y) {
    return int(in[size_t(y) * size_t(width) + size_t(x)]);
  };
  const auto blur = [&](std::span<const uint8_t> in, int factor, std::span<uint8_t> out) {
    for (int y = 1; y + 1 < height; ++y)
      for (int x = 1; x + 1 < width; ++x) {
        const int corners = at(in, x - 1, y - 1) + at(in, x + 1, y - 1) + at(in, x - 1, y + 1) +
                            at(in, x + 1, y + 1);
        const int sides = at(in, x, y - 1) + at(in, x - 1, y) + at(in, x + 1, y) + at(in, x, y + 1);
        // The weights sum to 16 (corners 1, sides 2, centre 4). A flat 255 region gives 16 x 255 x
        // 512 / 4096 = 510 on the first pass and 382 on the second, both clamped to 255. Each pass
        // spreads the face one pixel further out.
        out[size_t(y) * size_t(width) + size_t(x)] =
            uint8_t(std::min(255, (corners + 2 * sides + 4 * at(in, x, y)) * factor / 4096));
      }
  };
  blur(face, 512, temporary);
  blur(temporary, 384, edge);
}

Image planes_to_picture(std::span<const uint8_t> face, std::span<const uint8_t> edge, int width,
                        int height) {
  Image picture(width, height);
  // The grey face fills all three colour channels and the edge becomes alpha. Copying stops at the
  // shortest of the three buffers.
  for (size_t i = 0; i < picture.pixels.size() && i < face.size() && i < edge.size(); ++i)
    picture.pixels[i] = Pixel{face[i], face[i], face[i], edge[i]};
  return picture;
}

// The font the atlas renders is written back to the game's settings; only keys that differ,
// so that an unchanged font does not rewrite the file at every start.
void remember_font_settings(Engine& engine) {
  Settings& s = engine.settings;
  SettingsStore& place = s.game_place;
  std::string error;
  if (!place.has(s.section, "FONT_NAME") ||
      place.read_text(s.section, "FONT_NAME", "") != s.font_name)
    place.write_text(s.section, "FONT_NAME", s.font_name, error);
  const std::pair<std::string_view, int> numbers[] = {
      {"FONT_BOLD", s.font_bold}, {"FONT_ADJ", s.font_adj}, {"FONT_Y_ADJ", s.font_y_adj}};
  for (const auto& [key, value] : numbers)
    if (!place.has(s.section, key) || place.read_int(s.section, key, 0) != value)
      place.write_int(s.section, key, value, error);
}

}  // namespace

SjisCharacter sjis_character_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return {};
  const uint8_t b = uint8_t(text[pos]);
  // The bytes 0x82 0xA0 give code 0x82A0 with length 2. A lead byte that is the last byte of the
  // text is returned alone with length 1, and a position past the end returns the
  // default-constructed value.
  if (is_lead_byte(b) && pos + 1 < text.size())
    return {uint16_t(b << 8 | uint8_t(text[pos + 1])), 2};
  return {b, 1};
}

bool choose_message_font(Engine& engine, std::string& warning) {
  MessageFont& font = engine.message.font;
  const Settings& s = engine.settings;
  const std::string override_font = s.engine_place.read_text(kFontSection, kFontFileKey, "");
  const FontFile file = find_font_file(s.font_name, override_font);
  if (!file.override_refused.empty())
    warning = std::string(kFontFileKey) + " \"" + printable(override_font) +
              "\": " + file.override_refused + "; the game's font is used instead";
  font.file = file.path;
  // The override is kept only when find_font_file accepted it. When it was refused,
  // load_glyph_atlas names the atlas after the game's font.
  font.override_font = file.override_refused.empty() ? override_font : std::string();
  font.index = file.index;
  // Clamped to 1..233 so that the cell height, size + 22, still fits in a byte.
  font.size = std::clamp(s.font_size, 1, kMaxAtlasFontSize);
  font.bold = s.font_bold != 0;
  font.y_adjust = s.font_y_adj;
  // False only when no file path was found; the fields above are filled either way.
  return !font.file.empty();
}

void load_glyph_atlas(Engine& engine, std::string& note) {
  MessageState& m = engine.message;
  // A size of 0 falls back to 16, which gives 28 x 38 cells.
  const int size = m.font.size > 0 ? m.font.size : 16;
  const int cw = atlas_cell_width(size), ch = atlas_cell_height(size);
  const std::string& name =
      m.font.override_font.empty() ? engine.settings.font_name : m.font.override_font;
  std::string error;
  std::shared_ptr<const GlyphRenderer> renderer;
  if (!m.font.file.empty())
    renderer = GlyphRenderer::open(m.font.file, m.font.index, style_for(engine, size, 3), error);
  if (renderer) {
    remember_font_settings(engine);
    note += "glyphs rendered on demand from " + m.font.file;
  } else {
    note += "no font to render with" + (error.empty() ? std::string() : ": " + error);
  }
  // The atlas is built even without a renderer. In that case font_cell_renderer returns an empty
  // function, which is still wrapped by with_picture_glyphs.
  m.atlas = GlyphAtlas(cw, ch, name,
                       with_picture_glyphs(font_cell_renderer(std::move(renderer), cw, ch),
                                           engine.settings.heart_bitmap, cw, ch));
  // Mode 0, because the item drawables belong to the previous atlas: they are forgotten rather
  // than freed, and the kana drawables are made afresh.
  build_kana_drawables(engine, 0);
}

void build_kana_drawables(Engine& engine, int mode) {
  MessageState& m = engine.message;
  if (mode == 0)
    for (PageItem& item : m.items) item.drawable = -1;
  for (int n = 0; n < kKanaCount; ++n) {
    int& drawable = m.kana_drawables[size_t(n)];
    // Only modes 1 and 2 free existing kana drawables. Mode 0 overwrites their handles with -1
    // without freeing them.
    if (mode != 0 && drawable >= 0) engine.kit.free_drawable(drawable);
    drawable = -1;
    const Image picture = atlas_glyph_picture(m.atlas, uint16_t(kKanaFirst + n));
    // A kana whose cell renders nothing keeps -1.
    if (!picture.empty()) drawable = engine.kit.make_drawable(picture);
  }
}

Image atlas_glyph_picture(const GlyphAtlas& atlas, uint16_t code) {
  const GlyphPlanes planes = atlas.planes(atlas_cell(code));
  if (planes.face.empty()) return {};
  return planes_to_picture(planes.face, planes.edge, atlas.cell_width, atlas.cell_height);
}

Image sized_glyph_picture(const MessageFont& font, uint16_t code, int size) {
  // Opens a new renderer on each call, at the requested size rather than the atlas's, and with no
  // top trim.
  if (font.file.empty() || size <= 0 || size > kMaxAtlasFontSize) return {};
  std::string error;
  auto renderer =
      GlyphRenderer::open(font.file, font.index, {size, font.bold, font.y_adjust, 0}, error);
  if (!renderer) return {};
  // These cells are 2 pixels shorter than atlas cells of the same size.
  const int width = size + 12, height = size + 20;
  const GlyphCell cell = renderer->render(code, width, height);
  std::vector<uint8_t> face(cell.grey.size()), edge(cell.grey.size(), 0);
  // Grey levels are scaled by 4 and clamped, so grey 10 becomes 40 and grey 64 or more becomes
  // 255.
  for (size_t i = 0; i < face.size(); ++i) face[i] = uint8_t(std::min(255, cell.grey[i] * 4));
  make_light_edge(face, width, height, edge);
  return planes_to_picture(face, edge, width, height);
}

void draw_text_onto_picture(const GlyphAtlas& atlas, std::string_view text, int x, int y,
                            uint32_t colour, Image& picture) {
  if (!atlas.ready()) return;
  // The inverse of atlas_cell_width. It recovers the font size, and half of that size is one
  // column's width in pixels.
  const int size = atlas.cell_width - 12;
  const uint8_t mask_r = uint8_t(colour >> 16), mask_g = uint8_t(colour >> 8),
                mask_b = uint8_t(colour);
  int column = 0;
  for (size_t pos = 0; pos < text.size();) {
    const SjisCharacter c = sjis_character_at(text, pos);
    pos += c.length;
    const int left = x + column * size / 2;
    // Codes above 0x813F (double-byte) take two columns and all others take one. With size 16,
    // "ab" followed by a double-byte character start at x, x + 8 and x + 16.
    column += c.code > 0x813F ? 2 : 1;
    // This check comes before blanks are skipped, so a blank past the edge also ends the drawing.
    // It also keeps px below picture.width in the loop below, which tests only px < 0.
    if (left + atlas.cell_width > picture.width) return;
    const int cell = atlas_cell(c.code);
    if (c.code <= 32 || c.code == 0x8140 || cell < 0) continue;
    const auto [face, edge] = atlas.planes(cell);
    for (int row = 0; row < atlas.cell_height; ++row) {
      const int py = y + row;
      if (py < 0) continue;
      if (py >= picture.height) break;
      for (int col = 0; col < atlas.cell_width; ++col) {
        const int px = left + col;
        if (px < 0) continue;
        const size_t i = size_t(row) * size_t(atlas.cell_width) + size_t(col);
        Pixel& p = picture.at(px, py);
        // OR-ing the masked face keeps whatever is already drawn. Colour 0xFF0000 lets the face
        // into red only and leaves green and blue as they were.
        p.b |= face[i] & mask_b;
        p.g |= face[i] & mask_g;
        p.r |= face[i] & mask_r;
        p.a |= edge[i];
      }
    }
  }
}

void draw_centred_text_onto_picture(const GlyphAtlas& atlas, std::string_view text, int y,
                                    uint32_t colour, Image& picture) {
  if (!atlas.ready()) return;
  const int size = atlas.cell_width - 12;
  // Runs of text between tags, each in the colour the tags before it chose.
  struct Run {
    std::string text;
    uint32_t colour;
  };
  // The first run uses the caller's colour until a valid colour tag starts a new run.
  std::vector<Run> runs{{"", colour}};
  int columns = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '[') {
      const size_t end = std::min(text.find(']', pos), text.size());
      const std::string_view tag = text.substr(pos + 1, end - pos - 1);
      // Any other tag, and a colour tag with a non-hex digit, is dropped without changing the
      // colour.
      if (tag.size() >= 4 && (tag[0] == 'C' || tag[0] == 'c')) {
        uint32_t chosen = 0;
        bool valid = true;
        for (char c : tag.substr(1, 3)) {
          const int v = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                               : -1;
          valid = valid && v >= 0;
          // Each hex digit d becomes d x 17 in its own byte, so "[CF80]" chooses 0xFF8800.
          chosen = chosen << 8 | uint32_t(std::max(v, 0) * 17);
        }
        if (valid) runs.push_back({"", chosen});
      }
      // With no closing bracket, end is text.size(), so pos moves past the end and the scan stops.
      pos = end + 1;
      continue;
    }
    const SjisCharacter c = sjis_character_at(text, pos);
    runs.back().text += text.substr(pos, c.length);
    columns += c.code > 0x813F ? 2 : 1;
    pos += c.length;
  }
  // Centres by half-size columns. Text wider than the picture gives a negative start, and
  // draw_text_onto_picture then skips the pixels left of 0.
  int x = (picture.width - columns * size / 2) / 2;
  for (const Run& run : runs) {
    draw_text_onto_picture(atlas, run.text, x, y, run.colour, picture);
    for (size_t pos = 0; pos < run.text.size();) {
      const SjisCharacter c = sjis_character_at(run.text, pos);
      // Advances x by the same column widths draw_text_onto_picture used, so the next run
      // continues where this one stopped.
      x += (c.code > 0x813F ? 2 : 1) * size / 2;
      pos += c.length;
    }
  }
}

int text_length_without_tags(std::string_view text) {
  int length = 0;
  bool in_tag = false;
  for (char c : text) {
    // The brackets themselves are not counted, so "a[b]c" gives 2.
    if (c == '[') in_tag = true;
    if (!in_tag) ++length;
    if (c == ']') in_tag = false;
  }
  return length;
}

}  // namespace zefr
