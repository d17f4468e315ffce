// Interpreter speed: line records stepped per second on tight loops of statements and
// conditions, compiled by the project's compiler and run on an engine with the headless kit.
// Each iteration is one step, so items per second is steps per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "script/compiler.h"
#include "state/engine.h"

namespace {

// A kit and an engine whose main slot holds `source`, running in the script scene.
struct Machine {
  std::unique_ptr<zefr::Kit> kit;
  std::unique_ptr<zefr::Engine> engine;

  explicit Machine(std::string_view source) {
    std::string error;
    kit = std::make_unique<zefr::Kit>(zefr::make_headless_backend({}, error));
    kit->set_screen_mode(640, 480, 32, 60);
    kit->start();
    engine = std::make_unique<zefr::Engine>(*kit);
    zefr::Diagnostics diagnostics;
    zefr::ScenarioCompiler compiler({}, diagnostics);
    zefr::CompileOutcome outcome = compiler.compile("BENCH", source);
    if (!outcome.script) throw std::runtime_error("bench script: " + outcome.rejection);
    zefr::fill_slot(engine->slots.slot[0], *outcome.script, "BENCH");
    engine->modes.scene = zefr::kSceneScript;
  }
};

void run_steps(benchmark::State& state, std::string_view source) {
  Machine machine(source);
  zefr::Engine& engine = *machine.engine;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zefr::interpreter_step(engine));
  }
  if (engine.modes.scene != zefr::kSceneScript) state.SkipWithError("the script stopped");
  state.SetItemsProcessed(state.iterations());
}

// Four statements and the loop's own records (LOOP, {, }) per pass.
void BM_StatementLoop(benchmark::State& state) {
  run_steps(state, "@LOOP\n{\n!V1=V1+1\n!V2=V2+V1\n!D3=D3*3+1\n!V4=V1%7\n}\n");
}

// Conditions: one-line IFs true and false, an IF block with ELSE, a counted inner LOOP.
void BM_ConditionLoop(benchmark::State& state) {
  run_steps(state,
            "@LOOP\n{\n!V1=V1+1\n@IF V1%2=0 !V2=V2+1\n@IF V1>100000 !V1=0\n"
            "@IF F3=0\n{\n!V5=V5+1\n}\n@ELSE\n{\n!V6=V6+1\n}\n"
            "!V7=0\n@LOOP V7<3\n{\n!V7=V7+1\n}\n}\n");
}

// Labels and GO: a loop made of jumps, as older scripts write them.
void BM_GoLoop(benchmark::State& state) {
  run_steps(state, ":TOP\n!V1=V1+1\n@IF V1>1000 !V1=0\n@GO TOP\n");
}

}  // namespace

BENCHMARK(BM_StatementLoop);
BENCHMARK(BM_ConditionLoop);
BENCHMARK(BM_GoLoop);
