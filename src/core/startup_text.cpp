// Start-up steps of the message text: glyph surfaces, the font list and the glyph atlas.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void create_glyph_surfaces(Engine& engine) {
  report_unbuilt(engine, "glyph surfaces");
}

std::vector<std::string> list_japanese_fonts(Engine& engine) {
  report_unbuilt(engine, "font list");
  return {};
}

void build_glyph_atlas(Engine& engine) {
  report_unbuilt(engine, "glyph atlas");
}

}  // namespace zefr
