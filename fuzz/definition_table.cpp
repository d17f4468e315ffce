// Any bytes after a table header compile and are read as a definition table without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/compiler.h"
#include "script/fields.h"
#include "state/definition_table.h"

// Lines that begin with a colon are read as section names. Each entry of such a section has field
// 1 parsed, and the result is thrown away. This only runs the field parser on compiled table text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zefr;
  // The table header comes first, so the fuzz bytes are compiled as the body of a definition
  // table.
  std::string source = "#RULE_ETC\r\n";
  source.append(reinterpret_cast<const char*>(data), size);
  Diagnostics diagnostics;
  ScenarioCompiler compiler({}, diagnostics);
  CompileOutcome outcome = compiler.compile("FUZZ", source);
  if (!outcome.script) return 0;
  ScriptSlots slots;
  // The compiled script is placed in the table slot, which is where table_lines and section_lines
  // read from.
  fill_slot(slots.slot[kTableSlot], *outcome.script, "FUZZ");
  for (const std::string& line : table_lines(slots)) {
    if (!line.empty() && line.front() == ':') {
      for (const std::string& entry : section_lines(slots, std::string_view(line).substr(1)))
        (void)field_number(entry, 1);
    }
  }
  return 0;
}
