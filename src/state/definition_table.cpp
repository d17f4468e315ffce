/*
 * Reads definition tables from script slot 1. Loading goes through the ordinary script loader, and
 * the table's lines are that slot's string table, which the section lookups scan from the top on
 * every call.
 */
#include "state/definition_table.h"

#include "script/sjis.h"

namespace zefr {

int load_definition_table(ScriptSlots& slots, const ArchiveState& archives, std::string_view key,
                          std::string_view name, std::string* error) {
  return load_script(slots, archives, key, name, kTableSlot, error);
}

std::span<const std::string> table_lines(const ScriptSlots& slots) {
  return slots.slot[kTableSlot].strings;
}

int find_section(const ScriptSlots& slots, std::string_view name) {
  std::span<const std::string> lines = table_lines(slots);
  std::string wanted = ":" + sjis::to_upper(name);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The size check avoids upper-casing lines that cannot match, so only a line equal to ":" plus
    // the name counts.
    if (lines[i].size() == wanted.size() && sjis::to_upper(lines[i]) == wanted) return int(i);
  }
  return -1;
}

std::span<const std::string> section_lines(const ScriptSlots& slots, std::string_view name) {
  int start = find_section(slots, name);
  if (start < 0) return {};
  std::span<const std::string> lines = table_lines(slots);
  size_t first = size_t(start) + 1, end = first;
  while (end < lines.size() && (lines[end].empty() || lines[end].front() != ':')) ++end;
  return lines.subspan(first, end - first);
}

}  // namespace zefr
