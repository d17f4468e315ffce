// Scenario compiler throughput over a generated scenario set of about 5 MB of source:
// text pages with Japanese lines, speakers, commands, labels, choice blocks, conditions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "script/compiler.h"

namespace {

// One scenario of about `bytes` bytes of code page 932 source; sized so that its code stays
// within a script's 60000 bytes.
std::string make_script(int seed, size_t bytes) {
  const std::string kText =
      "\x82\xb1\x82\xea\x82\xcd\x83\x65\x83\x58\x83\x67\x82\xcc"
      "\x95\xb6\x8f\xcd\x82\xc5\x82\xb7\x81\x42";  // これはテストの文章です。
  std::string s;
  int n = seed;
  while (s.size() < bytes) {
    ++n;
    s += ":SCENE" + std::to_string(n % 200) + "\n";
    s += "@BG BG" + std::to_string(n % 50) + ",300\n@SPR CHARA" + std::to_string(n % 7) +
         ",-,CHARB,5\n@CV V" + std::to_string(n) + "\n>\x81\x79\x83\x41\x83\x49\x83\x43\x81\x7a\n";
    for (int k = 0; k < 4; ++k) s += kText + " " + std::to_string(n * 7 + k) + "\n";
    s += "!V" + std::to_string(n % 100) + "=V" + std::to_string(n % 100) + "+1\n";
    s += "@IF V" + std::to_string(n % 100) + ">3 @GO SCENE" + std::to_string((n + 1) % 200) + "\n";
    s += "@SELECT\n{\n<(V1=1)" + kText + "\n!V2=1\n<" + kText + "\n@MUSIC 3 ;; next\n}\n";
    s += "\n";
  }
  return s;
}

std::vector<std::string> make_set(size_t total) {
  std::vector<std::string> scripts;
  size_t size = 0;
  for (int i = 0; size < total; ++i) {
    scripts.push_back(make_script(i * 1000, 40000));
    size += scripts.back().size();
  }
  return scripts;
}

void BM_CompileScenarioSet(benchmark::State& state) {
  const std::vector<std::string> scripts = make_set(5 << 20);
  size_t bytes = 0;
  for (const std::string& s : scripts) bytes += s.size();
  for (auto _ : state) {
    zefr::Diagnostics diagnostics;
    zefr::ScenarioCompiler compiler({}, diagnostics);
    compiler.load_define_file("\n#NAME\t\x83\x41\x83\x49\x83\x43\n");
    for (const std::string& s : scripts) {
      zefr::CompileOutcome outcome = compiler.compile("BENCH", s);
      if (!outcome.script) state.SkipWithError(outcome.rejection.c_str());
      benchmark::DoNotOptimize(outcome);
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["scripts"] = double(scripts.size());
}
BENCHMARK(BM_CompileScenarioSet)->Unit(benchmark::kMillisecond);

}  // namespace
