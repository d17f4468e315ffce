// `zfr pack` of a large set of files: the archive is written as each file is read, so the
// process's peak memory (the counter peak_rss_MiB) follows the largest entry, not the archive.
// The set is 16 files of 16 MiB (256 MiB); `--benchmark_filter=.*/64` packs 1 GiB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zfr/pack_archive.h"

namespace {

constexpr size_t kFileBytes = size_t(16) << 20;

double peak_rss_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_PackStreams(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zefr_bench_pack_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  {
    std::vector<char> block(kFileBytes);
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 2654435761u >> 24);
    for (int64_t k = 0; k < state.range(0); ++k) {
      files.push_back((dir / ("BGM" + std::to_string(k) + ".OGG")).string());
      std::ofstream(files.back(), std::ios::binary)
          .write(block.data(), std::streamsize(block.size()));
    }
  }
  const zfr::PackFamily* family = zfr::find_pack_family("kit");
  const std::string out = (dir / "out.zfr").string();
  const double before = peak_rss_mib();
  for (auto _ : state) {
    std::string error;
    if (!zfr::write_pack(*family, files, "", out, {}, error)) state.SkipWithError(error.c_str());
  }
  state.counters["peak_rss_MiB"] = peak_rss_mib();
  state.counters["rss_before_MiB"] = before;
  state.SetBytesProcessed(state.iterations() * state.range(0) * int64_t(kFileBytes));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PackStreams)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
