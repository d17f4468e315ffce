// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void load_shared_save_data(Engine& engine) {
  report_unbuilt(engine, "shared save data");
}

void switch_display_mode(Engine& engine, int /*mode*/) {
  report_unbuilt(engine, "display mode switch");
}

void read_system_definitions(Engine& engine) {
  report_unbuilt(engine, "system definitions");
}

void load_gallery_data(Engine& engine) {
  report_unbuilt(engine, "gallery data");
}

}  // namespace zefr
