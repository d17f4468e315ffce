// Expression operands of the compiler: tokens from the expression compiler, with its
// messages filed for the line being compiled.
#include "script/compiler_state.h"
#include "script/expression.h"

namespace zefr::compiler_detail {

void put_expression(ScriptBuilder& b, std::string_view text) {
  compile_expression(text, b.code, [&b](std::string_view message) { b.error(message); });
}

void put_always_true(ScriptBuilder& b) {
  for (uint8_t token : {0, 0, 245, 0, 0, 255}) b.put8(token);
}

}  // namespace zefr::compiler_detail
