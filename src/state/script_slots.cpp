/*
 * Loads compiled scripts from the archives into the script slots and finds labels in them.
 * load_script finds the entry by upper-cased name, reads it, descrambles it when the entry is
 * marked scrambled and parses it before writing anything, so every refusal leaves the slots
 * untouched.
 */
#include "state/script_slots.h"

#include <algorithm>

#include "archive/archives.h"
#include "archive/script_scramble.h"

namespace zefr {

namespace {

// Stores the reason only when the caller passed somewhere to put it, and returns load_script's
// failure code.
int refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return 1;
}

}  // namespace

void fill_slot(ScriptSlot& slot, const CompiledScript& script, std::string_view name) {
  std::copy(script.code.begin(), script.code.end(), slot.code.begin());
  slot.code_length = int32_t(script.code.size());
  // Entries beyond the script's labels keep their old values; nothing reads them.
  std::copy(script.label_positions.begin(), script.label_positions.end(), slot.labels.begin());
  slot.strings = script.strings;
  slot.label_names = script.label_names;
  slot.name = upper_ascii(name);
}

int load_script(ScriptSlots& slots, const ArchiveState& archives, std::string_view key,
                std::string_view name, int slot, std::string* error) {
  if (slot < 0 || slot >= kScriptSlotCount)
    return refuse(error, "no script slot " + std::to_string(slot));
  std::string upper = upper_ascii(name);
  auto entry = find_script(archives, upper);
  if (!entry) return refuse(error, "no archive holds the script " + upper);

  std::vector<uint8_t> bytes;
  std::string why;
  if (!read_entry(*entry, bytes, why)) return refuse(error, upper + ": " + why);
  if (entry->scrambled) descramble_script(bytes, key);
  auto script = read_compiled(bytes, &why);
  if (!script) return refuse(error, upper + ": " + why);

  fill_slot(slots.slot[size_t(slot)], *script, upper);
  // Only a load into slot 0 sets the read-text base; loads into other slots leave it as it was.
  if (slot == 0) slots.text_base = int32_t(entry->text_base);
  return 0;
}

// Names compare upper-cased, the first match wins, and the scan never passes kMaxLabels even when
// the name list is longer.
std::optional<int32_t> find_label(const ScriptSlot& slot, std::string_view label) {
  std::string wanted = upper_ascii(label);
  for (size_t k = 0; k < slot.label_names.size() && k < kMaxLabels; ++k)
    if (upper_ascii(slot.label_names[k]) == wanted) return slot.labels[k];
  return std::nullopt;
}

}  // namespace zefr
