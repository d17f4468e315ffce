// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "core/entry_points.h"
#include "sound/sound.h"

namespace zefr {

void load_shared_save_data(Engine& engine) {
  report_unbuilt(engine, "shared save data");
}

void switch_display_mode(Engine& engine, int /*mode*/) {
  report_unbuilt(engine, "display mode switch");
}

bool start_sound_output(Engine& engine) {
  init_sound(engine, engine.sound);
  return engine.sound.available;
}

void read_system_definitions(Engine& engine) {
  report_unbuilt(engine, "system definitions");
}

void create_glyph_surfaces(Engine& engine) {
  report_unbuilt(engine, "glyph surfaces");
}

void load_window_skin(Engine& engine) {
  report_unbuilt(engine, "window skin");
}

std::vector<std::string> list_japanese_fonts(Engine& engine) {
  report_unbuilt(engine, "font list");
  return {};
}

void build_glyph_atlas(Engine& engine) {
  report_unbuilt(engine, "glyph atlas");
}

void load_gallery_data(Engine& engine) {
  report_unbuilt(engine, "gallery data");
}

void create_graphics(Engine& engine) {
  report_unbuilt(engine, "graphics");
}

void create_set_lists(Engine& engine) {
  report_unbuilt(engine, "sprite and background sets");
}

void expand_sprite_sets(Engine& engine) {
  report_unbuilt(engine, "sprite and background sets");
}

void expand_background_sets(Engine& engine) {
  report_unbuilt(engine, "sprite and background sets");
}

}  // namespace zefr
