// Compiles arbitrary text as an expression and evaluates it both ways; also runs the raw bytes
// as tokens, and the same text through the field splitter, number parser and Shift-JIS helpers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "script/expression.h"
#include "script/fields.h"
#include "script/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto vars = std::make_unique<zefr::Vars>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zefr::DiagnosticSink sink = [](std::string_view) {};

  const std::vector<uint8_t> tokens = zefr::compile_expression(text, sink);
  for (zefr::EvalMode mode : {zefr::EvalMode::Statement, zefr::EvalMode::Condition}) {
    size_t pos = 0;
    zefr::evaluate(tokens, pos, mode, *vars, sink);
    pos = 0;
    zefr::evaluate(std::span<const uint8_t>(data, size), pos, mode, *vars, sink);
  }
  zefr::expression_source(std::span<const uint8_t>(data, size));

  zefr::parse_number(text);
  zefr::field_number(text, static_cast<int>(size % 5) - 1);
  zefr::list_field(text, 2);
  zefr::sjis::to_upper(text);
  zefr::sjis::ends_with_backslash(text);
  zefr::sjis::find_char(text, '@', size / 2);
  return 0;
}
