// Any bytes read as a compiled script give a script or a reason, never a fault; a script that
// reads writes back to a file that reads the same, and its records walk inside the code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "script/compiled_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = zefr::read_compiled(std::span(data, size), &error);
  if (!script) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!zefr::check_compiled(*script).empty()) std::abort();
  auto again = zefr::read_compiled(zefr::write_compiled(*script), nullptr);
  if (!again || again->code != script->code || again->strings != script->strings ||
      again->label_names != script->label_names)
    std::abort();

  // Walk the records from every label, as the interpreter would after a jump.
  std::vector<uint32_t> starts = {0};
  starts.insert(starts.end(), script->label_positions.begin(), script->label_positions.end());
  for (uint32_t start : starts) {
    size_t steps = 0;
    for (auto r = zefr::record_at(script->code, start); r && steps < script->code.size() + 1;
         r = zefr::record_at(script->code, r->next), ++steps) {
      if (r->position + 3 + r->body.size() != script->code.size()) std::abort();
      zefr::OperandReader operands(r->body);
      while (operands.u16()) {
      }
    }
  }
  return 0;
}
