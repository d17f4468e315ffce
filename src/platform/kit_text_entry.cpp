// Text entry for name-entry screens: typed text goes to the one active entry; Return ends it,
// Escape cancels it and Back Space removes the last character.
#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/text_codec.h"

namespace zefr {
namespace {

bool is_sjis_lead(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Removes the last whole Shift-JIS character of `text`.
void remove_last_character(std::string& text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    last = i;
    i += is_sjis_lead(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  text.resize(last);
}

// Appends the UTF-8 `typed` text character by character while it fits in the byte limit;
// characters Shift-JIS cannot hold are dropped.
void append_typed(TextEntry& entry, std::string_view typed) {
  size_t i = 0;
  while (i < typed.size()) {
    size_t n = 1;
    while (i + n < typed.size() && (uint8_t(typed[i + n]) & 0xC0) == 0x80) ++n;
    std::optional<std::string> sjis = text::utf8_to_sjis(typed.substr(i, n));
    i += n;
    if (!sjis || sjis->empty() || uint8_t((*sjis)[0]) < 0x20) continue;
    if (entry.text.size() + sjis->size() > size_t(entry.byte_limit)) break;
    entry.text += *sjis;
  }
}

}  // namespace

Handle Kit::text_entry_create(int byte_limit) {
  if (byte_limit <= 0) return kNoHandle;
  TextEntry entry;
  entry.byte_limit = byte_limit;
  return state_->text_entries.add(std::move(entry));
}

void Kit::text_entry_activate(Handle entry) {
  if (TextEntry* e = state_->text_entries.get(entry)) {
    e->status = 0;
    state_->active_text_entry = entry;
  }
}

int Kit::text_entry_poll(Handle entry) {
  const TextEntry* e = state_->text_entries.get(entry);
  return e ? e->status : -1;
}

std::string Kit::text_entry_text(Handle entry) {
  const TextEntry* e = state_->text_entries.get(entry);
  return e ? e->text : std::string();
}

void Kit::text_entry_delete(Handle entry) {
  if (state_->text_entries.remove(entry) && state_->active_text_entry == entry)
    state_->active_text_entry = kNoHandle;
}

void Kit::feed_text_entry() {
  State& s = *state_;
  TextEntry* entry = s.text_entries.get(s.active_text_entry);
  if (!entry || entry->status != 0) return;
  auto pressed = [&](int code) {
    return s.seen.keys()[size_t(code)] && !s.previous_keys[size_t(code)];
  };
  append_typed(*entry, s.input.typed);
  if (pressed(key::kBack)) remove_last_character(entry->text);
  if (pressed(key::kReturn) || pressed(key::kNumpadEnter)) entry->status = 1;
  if (pressed(key::kEscape)) entry->status = 2;
  if (entry->status != 0) s.active_text_entry = kNoHandle;
}

}  // namespace zefr
