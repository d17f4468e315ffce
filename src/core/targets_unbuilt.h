// The answer of an entry point that later work builds: it says once that it is not built yet,
// and a routine asked whether it took some input answers no.
#pragma once

#include <string_view>

#include "core/entry_points.h"

namespace zefr::target {

inline bool unbuilt(Engine& engine, std::string_view what) {
  report_unbuilt(engine, what);
  return false;
}

}  // namespace zefr::target
