/*
 * Turns each source line into a record in `code`: a 16-bit line index, a length byte, then a body
 * that the compiler parts write with put8, put16 and put32 between begin_record and end_record.
 * Strings go into a shared table and are written as 16-bit indices, and text that differs only in
 * letter case reuses one index. Errors are counted and passed to the diagnostics with the script
 * name and the current `line_index`. The text helpers strip tabs or blanks and cut `;;` and `//`
 * comments from Shift-JIS lines.
 */
#include "script/compiler_state.h"
#include "platform/text_codec.h"
#include "script/sjis.h"

namespace zefr::compiler_detail {

void ScriptBuilder::error(std::string_view message, std::string_view sjis_text) {
  // `errors` counts every call, including reports that Diagnostics only counts once its list is
  // full.
  ++errors;
  std::string text(message);
  text += text::sjis_to_utf8_lossy(sjis_text);
  diagnostics_.report(DiagnosticKind::kCompile, name_, int(line_index), text);
}

void ScriptBuilder::begin_record(size_t line) {
  record_start_ = code.size();
  put16(int32_t(line));
  code.push_back(0);  // length, filled in by end_record
  body_start_ = code.size();
}

// The dropped flag is used up by one end_record, so the next record is closed normally.
void ScriptBuilder::end_record() {
  if (dropped_) {
    dropped_ = false;
    return;
  }
  // The length covers only the body (the opcode plus its operands), not the 3-byte header. An
  // opcode followed by one string index gives 3.
  size_t length = code.size() - body_start_;
  if (length > 255) error("コマンドが長すぎる");
  code[body_start_ - 1] = uint8_t(length);
  // An empty record leaves `previous_body_` on the last record that has an opcode.
  if (length > 0) previous_body_ = body_start_;
}

void ScriptBuilder::drop_record() {
  code.resize(record_start_);
  dropped_ = true;
}

// Little-endian, low byte first, keeping only 16 bits: -1 gives FF FF.
void ScriptBuilder::put16(int32_t value) {
  code.push_back(uint8_t(value));
  code.push_back(uint8_t(value >> 8));
}

// Two little-endian halves: 0x12345678 gives 78 56 34 12.
void ScriptBuilder::put32(int32_t value) {
  put16(value);
  put16(value >> 16);
}

void ScriptBuilder::put_at16(size_t at, size_t value) {
  if (at + 1 >= code.size()) return;
  code[at] = uint8_t(value);
  code[at + 1] = uint8_t(value >> 8);
}

void ScriptBuilder::put_string(std::string_view text) {
  put16(string_index(text));
}

// Lookup uses the upper-cased text, so "abc" and "ABC" share one index, and `strings` keeps the
// first spelling.
uint16_t ScriptBuilder::string_index(std::string_view text) {
  if (text.empty()) return kNoString;
  auto found = string_lookup_.find(sjis::to_upper(text));
  if (found != string_lookup_.end()) return found->second;
  return append_string(text);
}

uint16_t ScriptBuilder::append_string(std::string_view text) {
  auto index = uint16_t(strings.size());  // more than 65535 strings reject the script
  strings.emplace_back(text);
  // emplace leaves an existing key alone, so after a duplicate append the lookup still returns the
  // earlier index, while `strings` gains another entry.
  string_lookup_.emplace(sjis::to_upper(text), index);
  return index;
}

std::string without_tabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t') out += c;
  return out;
}

// Only the ASCII space and tab are removed; a two-byte full-width space stays.
std::string without_blanks_and_tabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t' && c != ' ') out += c;
  return out;
}

void cut_comments(std::string& text, size_t from) {
  // `;` and `/` are never the trail byte of a double-byte character, so a byte search is safe.
  size_t semicolons = text.find(";;", from);
  if (semicolons != std::string::npos) text.resize(semicolons);
  if (text.find("://") != std::string::npos) return;
  size_t slashes = text.find("//", from);
  if (slashes != std::string::npos) text.resize(slashes);
}

}  // namespace zefr::compiler_detail
