// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "archive/archives.h"
#include "core/entry_points.h"

namespace zefr {

// Only a game with the gallery table "_VIEW" has gallery data to load.
void load_gallery_data(Engine& engine) {
  if (find_script(engine.archives, "_VIEW")) report_unbuilt(engine, "gallery data");
}

}  // namespace zefr
