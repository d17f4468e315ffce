// The graphics commands bound to their operations. Commands not in this group yet stay
// reported as not built.
#include "core/opcode_bindings.h"

namespace zefr {

std::span<const OpcodeBinding> graphics_opcode_bindings() {
  return {};
}

}  // namespace zefr
