// Start-up step of the graphics: the picture store and every layer's pictures.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void create_graphics(Engine& engine) {
  report_unbuilt(engine, "graphics");
}

}  // namespace zefr
