// Entry points that later work builds. Each moves to its own file when it is built; until
// then it reports once that it is missing, so a run shows plainly what it did not do.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/entry_points.h"

#include "sound/sound.h"

namespace zefr {

void report_unbuilt(Engine& engine, std::string_view what) {
  auto& reported = engine.status.unbuilt_reported;
  if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
  reported.emplace_back(what);
  std::fprintf(stderr, "zefr: %.*s: not built yet\n", static_cast<int>(what.size()), what.data());
}

void update_sound(Engine& engine) {
  update_sound(engine, engine.sound);
}

}  // namespace zefr
