// Readable listing of a compiled script: one line per record with its code position, its
// source line (1-based), the opcode's name and the decoded operands. Strings are shown in
// UTF-8, variables as V12 / G5, expressions in source form; a label's name stands on its own
// line before the record it marks. Damaged records are listed as far as they can be read.
#pragma once

#include <string>

#include "script/compiled_file.h"

namespace zefr {

std::string disassemble(const CompiledScript& script);

}  // namespace zefr
