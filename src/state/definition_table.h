// Definition tables: `#RULE` files compiled like scripts, whose string table holds the lines.
// A table is loaded into script slot 1 and read right away; the next load into slot 1 (another
// table or a sub-script) replaces it.
//
// Lines are already upper-cased (but in `#RULE_ETC2` tables), free of tabs and comments. A
// section starts at a line made of `:` and its name and runs to the next line starting with
// `:`; an entry is KEY:value,value,... read with the field splitter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state/script_slots.h"

namespace zefr {

inline constexpr int kTableSlot = 1;

// Loads the table `name` into slot 1: 0, or 1 when the script archive has no such table.
int load_definition_table(ScriptSlots& slots, const ArchiveState& archives, std::string_view key,
                          std::string_view name, std::string* error = nullptr);

// The lines of the table in slot 1; line 0 is the header (but in `#RULE_SPR`/`#RULE_BG`).
std::span<const std::string> table_lines(const ScriptSlots& slots);

// Index of the line `:` + NAME (compared ignoring letter case), or -1.
int find_section(const ScriptSlots& slots, std::string_view name);

// The entries of section `name`: the lines after its start up to the next `:` line. Empty when
// the section is missing.
std::span<const std::string> section_lines(const ScriptSlots& slots, std::string_view name);

}  // namespace zefr
