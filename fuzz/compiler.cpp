// Any bytes as a scenario source (and as a define file) compile or are rejected; the result
// always serialises and reads back, and its listing can be made.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/compiled_file.h"
#include "script/compiler.h"
#include "script/disassembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the modes; the rest up to a 0x00 is the define file.
  int modes = size > 0 ? data[0] : 0;
  bytes.remove_prefix(size > 0 ? 1 : 0);
  size_t split = bytes.find('\0');
  std::string_view define = split == bytes.npos ? std::string_view() : bytes.substr(0, split);
  std::string_view source = split == bytes.npos ? bytes : bytes.substr(split + 1);

  zefr::Diagnostics diagnostics;
  zefr::ScenarioCompiler compiler({modes % 3, (modes / 3) % 3}, diagnostics);
  compiler.load_define_file(define);
  zefr::CompileOutcome outcome = compiler.compile("FUZZ", source);
  if (!outcome.script) return 0;
  std::vector<uint8_t> file = zefr::write_compiled(*outcome.script);
  std::string error;
  std::optional<zefr::CompiledScript> back = zefr::read_compiled(file, &error);
  if (!back || back->code != outcome.script->code || back->strings != outcome.script->strings ||
      back->label_names != outcome.script->label_names)
    __builtin_trap();
  (void)zefr::disassemble(*outcome.script);
  return 0;
}
