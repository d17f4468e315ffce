// Operand decoding for the disassembler (private): reads one record's operands and writes
// them as text, remembering when the record ran out before its operands did.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "script/compiled_file.h"

namespace zefr::disassembler_detail {

// A Shift-JIS string as a quoted UTF-8 literal (`"` and `\` escaped, tabs as \t).
std::string quoted_utf8(std::string_view sjis);

class Decoder {
 public:
  Decoder(const CompiledScript& script, std::span<const uint8_t> operands)
      : script_(script), bytes_(operands) {}

  // Each reads one operand and appends it (after ", " when not the first); nothing once
  // the bytes ran out.
  std::optional<uint8_t> byte();
  std::optional<int32_t> word();  // signed 16 bits
  void dword();
  void string();
  void reference();
  void expression();
  void position();
  void label();
  void text(std::string_view literal);  // a decoded keyword or letter
  // Reads without printing.
  std::optional<uint8_t> peek_byte() const;
  std::optional<uint8_t> raw_byte();

  bool truncated() const { return truncated_; }
  size_t consumed() const { return at_; }
  const std::string& out() const { return out_; }

 private:
  bool need(size_t n);
  void append(std::string_view item);

  const CompiledScript& script_;
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool truncated_ = false;
  std::string out_;
};

// Decodes the operands of a command-table opcode (16 and up, block commands aside); false
// when no row produces the opcode.
bool decode_command(uint8_t opcode, Decoder& d, std::string& name);

}  // namespace zefr::disassembler_detail
