// Start-up steps of the message text: glyph surfaces, the font list and the glyph atlas.
#include <cstdio>

#include "core/entry_points.h"
#include "core/startup_parts.h"
#include "platform/fonts.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kGlyphCanvasSide = 256;

}  // namespace

void create_glyph_surfaces(Engine& engine) {
  MessageState& m = engine.message;
  if (m.glyph_canvas < 0)
    m.glyph_canvas = engine.kit.make_picture(kGlyphCanvasSide, kGlyphCanvasSide);
  Layers& layers = engine.layers;
  layers.face.drawable = layers.face.part_drawable = -1;
}

std::vector<std::string> list_japanese_fonts(Engine& engine) {
  engine.message.font.installed = japanese_font_names();
  return engine.message.font.installed;
}

void build_glyph_atlas(Engine& engine) {
  std::string warning;
  const bool found = choose_message_font(engine, warning);
  if (!warning.empty()) std::fprintf(stderr, "zefr: %s\n", warning.c_str());
  if (!found)
    std::fprintf(stderr, "zefr: no font for Japanese text is installed; text stays blank\n");
  // Glyphs drawn as text on a canvas rather than from outlines: fonts render one way here.
  if (engine.settings.font_primitive != 0) report_unbuilt(engine, "FONT_PRIMITIVE glyph drawing");
  std::string note;  // where the atlas came from; kept out of the start-up log's fixed lines
  load_glyph_atlas(engine, note);
  engine.hooks.clear_backlog = [&engine] { engine.message.backlog = {}; };
}

}  // namespace zefr
