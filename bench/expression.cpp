// Expression speed: statements and conditions evaluated per second, and texts compiled.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "script/expression.h"

namespace {

void evaluate_tokens(benchmark::State& state, std::string_view text, zefr::EvalMode mode) {
  auto vars = std::make_unique<zefr::Vars>();
  // Compiled once outside the loop, so only evaluation is timed.
  const std::vector<uint8_t> tokens = zefr::compile_expression(text);
  for (auto _ : state) {
    // pos is reset on each iteration so every evaluation reads the tokens from their start.
    size_t pos = 0;
    benchmark::DoNotOptimize(zefr::evaluate(tokens, pos, mode, *vars));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Statement(benchmark::State& state) {
  evaluate_tokens(state, "V5=V5*2+1", zefr::EvalMode::Statement);
}
void BM_LongStatement(benchmark::State& state) {
  evaluate_tokens(state, "D1=D1+V2*3-S4/7+G5%11+70000", zefr::EvalMode::Statement);
}
void BM_Condition(benchmark::State& state) {
  evaluate_tokens(state, "V1=1 && F2=0 || E3<>1", zefr::EvalMode::Condition);
}

void BM_Compile(benchmark::State& state) {
  std::vector<uint8_t> out;
  for (auto _ : state) {
    // Cleared so each iteration compiles into the same buffer, reusing the capacity it already
    // has.
    out.clear();
    zefr::compile_expression("D1=D1+V2*3-S4/7+G5%11+70000", out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Statement);
BENCHMARK(BM_LongStatement);
BENCHMARK(BM_Condition);
BENCHMARK(BM_Compile);
