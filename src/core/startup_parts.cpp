// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void load_gallery_data(Engine& engine) {
  report_unbuilt(engine, "gallery data");
}

}  // namespace zefr
