// Start-up step of the window skin: the interface pictures and the message window's place in
// the frame.
#include "core/startup_parts.h"

#include "core/entry_points.h"

namespace zefr {

void load_window_skin(Engine& engine) {
  report_unbuilt(engine, "window skin");
}

}  // namespace zefr
