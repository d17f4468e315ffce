// The battle command bound to its operation: MAP starts the battle of that name.
#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "core/opcode_bindings.h"
#include "core/targets_battle.h"

namespace zefr {
namespace {

// MAP name: s(P). The script waits in scene 4 until the battle ends with its result in V100.
int map(Step& s) {
  const std::string name = s.text();
  target::start_battle(s.engine, name);
  s.slot.position = s.wp;
  return kStepStop;
}

constexpr OpcodeBinding kBattleBindings[] = {
    {47, map},
};

}  // namespace

std::span<const OpcodeBinding> battle_opcode_bindings() {
  return kBattleBindings;
}

}  // namespace zefr
