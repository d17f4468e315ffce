// The four script slots the interpreter runs from: slot 0 the scenario, slot 1 sub-scripts
// and definition tables, slot 2 spare, slot 3 conditions of click maps. Each holds one
// compiled script spread over a fixed code buffer, a label table and two string lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_state.h"
#include "script/compiled_file.h"

namespace zefr {

inline constexpr int kScriptSlotCount = 4;

struct ScriptSlot {
  std::vector<uint8_t> code = std::vector<uint8_t>(kMaxCodeSize);  // fixed-size buffer
  int32_t code_length = 0;
  std::array<int32_t, kMaxLabels> labels{};  // label index -> code position
  std::vector<std::string> strings;          // string table, index order
  std::vector<std::string> label_names;      // label index order
  uint32_t position = 0;                     // start of the next record to run
  std::string name;                          // upper-cased name of the script held

  std::span<const uint8_t> loaded_code() const {
    return std::span<const uint8_t>(code).first(size_t(code_length));
  }
};

struct ScriptSlots {
  std::array<ScriptSlot, kScriptSlotCount> slot;
  // Read-text base of the script in slot 0: added to its text-line indexes to find their
  // global read flags.
  int32_t text_base = 0;
};

// Loads the compiled script `name` from the archives into `slot`: 0 on success, 1 when no
// archive holds it, the entry cannot be read, or it is damaged or too big for a slot (code
// over 60000 bytes, more than 256 labels). On failure the slots are left as they were. Script
// archive entries are descrambled with `key`. Loading into slot 0 sets the read-text base.
// The slot's position is the caller's to set.
int load_script(ScriptSlots& slots, const ArchiveState& archives, std::string_view key,
                std::string_view name, int slot, std::string* error = nullptr);

// Puts an already read compiled script into a slot (replacing its tables).
void fill_slot(ScriptSlot& slot, const CompiledScript& script, std::string_view name);

// The code position of a label, looked up ignoring letter case.
std::optional<int32_t> find_label(const ScriptSlot& slot, std::string_view label);

}  // namespace zefr
