// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void load_shared_save_data(Engine& engine) {
  report_unbuilt(engine, "shared save data");
}

void load_gallery_data(Engine& engine) {
  report_unbuilt(engine, "gallery data");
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
