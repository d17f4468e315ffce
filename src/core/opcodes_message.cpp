// The message display commands bound to their operations.
#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "core/opcode_bindings.h"
#include "text/message_display.h"

namespace zefr {
namespace {

// CLS: the page is cleared and recorded; stepping ends for this frame.
int clear_page_command(Step& s) {
  clear_page(s.engine);
  s.slot.position = s.wp;
  return kStepStop;
}

constexpr OpcodeBinding kMessageBindings[] = {
    {84, clear_page_command},
};

}  // namespace

std::span<const OpcodeBinding> message_opcode_bindings() {
  return kMessageBindings;
}

}  // namespace zefr
