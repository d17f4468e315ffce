// The system save at start-up and at exit: read once before the archives open, written
// (flags merged) when the main loop has ended.
#include "core/entry_points.h"
#include "core/startup_parts.h"
#include "system/save/system_save.h"

namespace zefr {

void load_shared_save_data(Engine& engine) {
  read_system_save(engine);
}

void save_system_data(Engine& engine) {
  write_system_save(engine, FlagWrite::kMerge);
}

}  // namespace zefr
