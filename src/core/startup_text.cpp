// Start-up steps of the message text: glyph surfaces, the font list and the glyph atlas.
#include <cstdio>

#include "core/entry_points.h"
#include "core/startup_parts.h"
#include "platform/fonts.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kGlyphCanvasSide = 256;

// Until the window skin draws its group, the text and the name go straight over the scene.
void draw_text_without_window(Engine& engine) {
  if (engine.vars.s[14] == 0) return;
  draw_message_text(engine, 255);
  const NamePlate& plate = engine.message.name_plate;
  if (plate.state == 0 || plate.drawable < 0) return;
  const auto& s = engine.vars.s;
  const auto& p = engine.params.param;
  engine.kit.draw(plate.drawable, engine.input.display_origin_x + s[184] + s[194] + p[49],
                  engine.input.display_origin_y + s[185] + s[195] + p[50], true);
}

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
  if (!choose_message_font(engine))
    std::fprintf(stderr, "zefr: no font for Japanese text is installed; text stays blank\n");
  std::string note;  // where the atlas came from; kept out of the start-up log's fixed lines
  load_glyph_atlas(engine, note);
  engine.hooks.clear_backlog = [&engine] { engine.message.backlog = {}; };
  if (!engine.hooks.draw_message_window)
    engine.hooks.draw_message_window = [&engine] { draw_text_without_window(engine); };
}

}  // namespace zefr
