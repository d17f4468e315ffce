// The translators' tools on a large script: reading its texts, giving every text a new one,
// and laying English pages out with word wrap against the old character breaking.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "script/compiler.h"
#include "script/script_texts.h"
#include "text/page_layout.h"

namespace {

// A script of pages with a speaker, English lines and a menu, its code near the 60000-byte
// limit of one script.
zefr::CompiledScript make_script() {
  std::string source;
  for (int n = 0; source.size() < 120000; ++n) {
    source += ">Mina\n\"Line " + std::to_string(n) +
              ": the tide was out, and the sand still held the cold of the night.\"\n";
    source += "Up on the cape, the old lighthouse stood where it always had, dark.\n";
    if (n % 10 == 0) source += "@SELECT\n{\n<Read it here\n<Take it up\n}\n";
  }
  zefr::Diagnostics diagnostics;
  zefr::ScenarioCompiler compiler({}, diagnostics);
  return *compiler.compile("BENCH", source).script;
}

void BM_ReadTexts(benchmark::State& state) {
  const zefr::CompiledScript script = make_script();
  size_t texts = 0;
  for (auto _ : state) {
    texts = zefr::script_texts(script).size();
    benchmark::DoNotOptimize(texts);
  }
  state.counters["texts"] = double(texts);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts));
}
BENCHMARK(BM_ReadTexts);

void BM_ReplaceEveryText(benchmark::State& state) {
  const zefr::CompiledScript script = make_script();
  std::map<uint32_t, std::string> texts;
  for (const zefr::ScriptText& t : zefr::script_texts(script)) texts[t.record] = t.text + " (en)";
  for (auto _ : state) {
    zefr::CompiledScript copy = script;
    std::string error;
    benchmark::DoNotOptimize(zefr::replace_texts(copy, texts, error));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_ReplaceEveryText);

void BM_LayOutEnglishPage(benchmark::State& state) {
  const std::string line =
      "\"To whoever finds this: the light still works. It only needs someone to ask it, and "
      "somewhere far away, a ship turned toward home.\"";
  const zefr::LayoutMetrics metrics{38, 4, false, false, state.range(0) != 0};
  for (auto _ : state) {
    zefr::LayoutCursor cursor;
    benchmark::DoNotOptimize(zefr::lay_out_line(line, metrics, cursor));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(line.size()));
  state.SetLabel(state.range(0) ? "word wrap" : "character breaking");
}
BENCHMARK(BM_LayOutEnglishPage)->Arg(0)->Arg(1);

}  // namespace
