// The message window commands bound to their operations. Commands not in this group yet stay
// reported as not built.
#include "core/opcode_bindings.h"

namespace zefr {

std::span<const OpcodeBinding> window_opcode_bindings() {
  return {};
}

}  // namespace zefr
