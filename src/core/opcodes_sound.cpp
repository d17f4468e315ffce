// The sound commands bound to their operations. Commands not in this group yet stay
// reported as not built.
#include "core/opcode_bindings.h"

namespace zefr {

std::span<const OpcodeBinding> sound_opcode_bindings() {
  return {};
}

}  // namespace zefr
