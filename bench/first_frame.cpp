// Time from launch to the demo's first presented frame, inside one process: the command line,
// the archives, the start-up steps, the title's first frame and the exit steps, without the
// process's own start and end (loading shared libraries, tearing down). Needs the demo built
// (the `demo` target) in the build folder this program was built in.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/launch.h"

namespace {

namespace fs = std::filesystem;

void BM_DemoToFirstFrame(benchmark::State& state) {
  const fs::path demo = fs::path(ZEFR_BIN_DIR) / "demo";
  if (!fs::exists(demo / "_CONFIG.ZFR")) {
    state.SkipWithError("build the demo first: cmake --build --preset release --target demo");
    return;
  }
  // Settings, saves and caches of the runs go to a folder of their own.
  const fs::path home = fs::temp_directory_path() / "zefr-bench-first-frame";
  fs::remove_all(home);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  const std::string dir = demo.string();
  const std::string_view args[] = {"--headless", "--frames", "1", dir};
  for (auto _ : state) {
    if (zefr::app::run_zefr(args) != zefr::app::kExitOk) {
      state.SkipWithError("the demo did not run");
      break;
    }
  }
  fs::remove_all(home);
}
BENCHMARK(BM_DemoToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
