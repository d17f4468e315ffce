// The yardstick of the frame benchmarks: one 1280 x 720 frame copied with memcpy.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<Pixel> from(size_t(1280) * 720, Pixel{1, 2, 3, 4}), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace zefr
