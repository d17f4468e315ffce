// The opcode bindings: every opcode byte of the compiled format mapped to the handler that
// carries it out. Line kinds and flow opcodes are the interpreter's own; commands whose work
// belongs to a subsystem not built yet report that once and go on with the next record.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/interpreter_step.h"

namespace zefr {

// Runs the opcode of `step`'s record; returns the step's result.
using OpcodeHandler = int (*)(Step& step);

// The handler of an opcode; an opcode that no command or line kind produces gets one that
// reports the record and stops the script scene.
OpcodeHandler opcode_handler(uint8_t opcode);

// True when the interpreter carries the opcode out itself rather than reporting it unbuilt.
bool opcode_built(uint8_t opcode);

// Trimmed keywords and line-kind names of the command table whose opcode is not built yet.
std::vector<std::string_view> unbuilt_commands();

}  // namespace zefr
