// Helpers for the compiler tests: compile a UTF-8 source as code page 932 and build the
// expected line records by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_codec.h"
#include "script/compiler.h"

namespace zefr::testing {

inline std::string sjis(std::string_view utf8) {
  auto converted = text::utf8_to_sjis(utf8);
  EXPECT_TRUE(converted) << "not representable in code page 932: " << utf8;
  return converted.value_or("");
}

struct Compiled {
  CompileOutcome outcome;
  std::vector<std::string> messages;  // UTF-8 diagnostics, in order

  const CompiledScript& script() const { return *outcome.script; }
  const std::vector<uint8_t>& code() const { return outcome.script->code; }
};

inline Compiled compile_utf8(std::string_view source, CompileOptions options = {},
                             std::string_view define_file = {}) {
  Diagnostics diagnostics;
  ScenarioCompiler compiler(options, diagnostics);
  if (!define_file.empty()) compiler.load_define_file(sjis(define_file));
  Compiled c{compiler.compile("TEST", sjis(source)), {}};
  for (const Diagnostic& d : diagnostics.entries()) c.messages.push_back(d.message);
  return c;
}

// One line record: 16-bit line index, body length, body.
inline std::vector<uint8_t> rec(int line, std::initializer_list<int> body) {
  std::vector<uint8_t> out{uint8_t(line), uint8_t(line >> 8), uint8_t(body.size())};
  for (int b : body) out.push_back(uint8_t(b));
  return out;
}

// The records in order, then the closing zero byte.
inline std::vector<uint8_t> code(std::initializer_list<std::vector<uint8_t>> records) {
  std::vector<uint8_t> out;
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  out.push_back(0);
  return out;
}

inline constexpr int kEnd = 31;  // opcode of the `@end` the compiler appends

}  // namespace zefr::testing
