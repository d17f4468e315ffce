// The commands of the staff roll and the selection tree: ROLLMODE and SELTREE.
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcode_bindings.h"

namespace zefr {
namespace {

// ROLLMODE mode,centre x,interval,line height: b(f0), w(f1), w(f2), b(f3) (40 for 0).
int roll_mode(Step& s) {
  const uint8_t mode = s.u8();
  const uint16_t centre_x = s.u16();
  const uint16_t interval = s.u16();
  const uint8_t line_height = s.u8();
  if (!s.fault.empty()) return kStepStop;
  target::roll_mode(s.engine, mode, centre_x, interval, line_height);
  return common_ending(s);
}

// SELTREE how: s(P). The script stands after the command while the tree is open.
int selection_tree(Step& s) {
  const std::string how = s.text();
  if (!s.fault.empty()) return kStepStop;
  s.slot.position = s.wp;
  target::open_selection_tree(s.engine, how);
  return kStepStop;
}

constexpr OpcodeBinding kBindings[] = {
    {76, roll_mode},
    {110, selection_tree},
};

}  // namespace

std::span<const OpcodeBinding> roll_and_tree_opcode_bindings() {
  return kBindings;
}

}  // namespace zefr
