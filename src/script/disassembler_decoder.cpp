/*
 * Reads one record's operands from a byte span, little-endian, and appends each as text to `out_`,
 * separated by ", ". need() is checked before each read; the first shortfall sets `truncated_` for
 * good, so every later read yields nothing. String indices and label indices are resolved through
 * the script's tables, and expressions are turned back into source form.
 */
#include "script/disassembler_decoder.h"

#include <cstdio>

#include "platform/text_codec.h"
#include "script/expression.h"
#include "script/vars.h"

namespace zefr::disassembler_detail {

std::string quoted_utf8(std::string_view sjis) {
  std::string quoted = "\"";
  // Escaping is applied after the conversion to UTF-8, so only ASCII quote, backslash and tab are
  // changed.
  for (char c : text::sjis_to_utf8_lossy(sjis)) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\t') {
      quoted += "\\t";
      continue;
    }
    quoted += c;
  }
  return quoted + "\"";
}

bool Decoder::need(size_t n) {
  // Once truncated, later reads fail even when enough bytes would remain for them.
  if (truncated_ || bytes_.size() - at_ < n) {
    truncated_ = true;
    return false;
  }
  return true;
}

void Decoder::append(std::string_view item) {
  if (!out_.empty()) out_ += ", ";
  out_ += item;
}

std::optional<uint8_t> Decoder::raw_byte() {
  if (!need(1)) return std::nullopt;
  return bytes_[at_++];
}

std::optional<uint8_t> Decoder::peek_byte() const {
  // Peeking past the end returns nothing without marking the record as truncated.
  if (truncated_ || at_ >= bytes_.size()) return std::nullopt;
  return bytes_[at_];
}

std::optional<uint8_t> Decoder::byte() {
  std::optional<uint8_t> b = raw_byte();
  if (b) append(std::to_string(*b));
  return b;
}

std::optional<int32_t> Decoder::word() {
  if (!need(2)) return std::nullopt;
  // Read as signed, so the bytes FF FF are shown as -1.
  auto value = int16_t(bytes_[at_] | bytes_[at_ + 1] << 8);
  at_ += 2;
  append(std::to_string(value));
  return value;
}

void Decoder::dword() {
  if (!need(4)) return;
  uint32_t value = 0;
  // The loop runs from the high byte down: the bytes 78 56 34 12 give 0x12345678.
  for (int k = 3; k >= 0; --k) value = value << 8 | bytes_[at_ + size_t(k)];
  at_ += 4;
  append(std::to_string(int32_t(value)));
}

void Decoder::string() {
  if (!need(2)) return;
  uint16_t index = uint16_t(bytes_[at_] | bytes_[at_ + 1] << 8);
  at_ += 2;
  // kNoString is shown as "-", and an index past the table as "#N?".
  if (index == kNoString) return append("-");
  if (index >= script_.strings.size()) return append("#" + std::to_string(index) + "?");
  append(quoted_utf8(script_.strings[index]));
}

void Decoder::reference() {
  if (!need(2)) return;
  append(operand_name(bytes_[at_] | bytes_[at_ + 1] << 8));
  at_ += 2;
}

void Decoder::expression() {
  size_t pos = at_;
  std::span<const uint8_t> rest = bytes_.subspan(at_);
  size_t scan = 0;
  while (true) {
    // Tokens are read up to the end token. If read_token fails, the record is marked truncated,
    // and the tokens read so far are still shown.
    std::optional<ExprToken> next = read_token(rest, scan);
    if (!next) {
      truncated_ = true;
      break;
    }
    if (next->code == Token::kEnd) break;
  }
  append("(" + expression_source(rest.first(scan)) + ")");
  // The position moves past every byte the token scan used.
  at_ = pos + scan;
}

void Decoder::position() {
  if (!need(2)) return;
  char text[8];
  // Shown as "@" and four hex digits: the bytes 34 12 give @1234.
  std::snprintf(text, sizeof text, "@%04X", unsigned(bytes_[at_] | bytes_[at_ + 1] << 8));
  at_ += 2;
  append(text);
}

void Decoder::label() {
  // A label operand is a single byte index into the script's label names.
  std::optional<uint8_t> index = raw_byte();
  if (!index) return;
  if (*index < script_.label_names.size())
    append(text::sjis_to_utf8_lossy(script_.label_names[*index]));
  else
    append("#" + std::to_string(*index) + "?");
}

void Decoder::text(std::string_view literal) {
  append(literal);
}

}  // namespace zefr::disassembler_detail
