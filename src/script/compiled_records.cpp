// Line records, operands and expression tokens of the compiled format.
#include <cctype>

#include "script/compiled_bytes.h"
#include "script/compiled_file.h"

namespace zefr {

using namespace compiled_bytes;

// The bound is checked by subtraction, after ruling out a position past the end, so it cannot
// wrap. The body runs to the end of the code, not just `length` bytes. `next` follows the stored
// byte, so a record at 10 with length 5 gives next 18.
std::optional<LineRecord> record_at(std::span<const uint8_t> code, uint32_t position) {
  if (position > code.size() || code.size() - position < 3) return std::nullopt;
  LineRecord r;
  r.position = position;
  r.line = get_u16(code, position);
  r.length = code[position + 2];
  r.body = code.subspan(position + 3);
  r.next = position + 3 + r.length;
  return r;
}

// The length byte is the body size cut to 8 bits: a 300-byte body is stored with 44 and all 300 of
// its bytes.
void append_record(std::vector<uint8_t>& code, uint16_t line, std::span<const uint8_t> body) {
  put_u16(code, line);
  code.push_back(uint8_t(body.size()));
  code.insert(code.end(), body.begin(), body.end());
}

// Each read checks what is left before touching the span and moves the offset only on success, so
// a failed read leaves the reader where it was.
std::optional<uint8_t> OperandReader::u8() {
  if (remaining() < 1) return std::nullopt;
  return bytes_[offset_++];
}

std::optional<uint16_t> OperandReader::u16() {
  if (remaining() < 2) return std::nullopt;
  uint16_t v = get_u16(bytes_, offset_);
  offset_ += 2;
  return v;
}

// The four little-endian bytes are taken as two's complement: FF FF FF FF reads as -1.
std::optional<int32_t> OperandReader::i32() {
  if (remaining() < 4) return std::nullopt;
  uint32_t v = get_u32(bytes_, offset_);
  offset_ += 4;
  return int32_t(v);
}

std::optional<uint32_t> bank_base(char letter) {
  switch (letter) {
    case 'V':
      return kBankV;
    case 'B':
      return kBankB;
    case 'F':
      return kBankF;
    case 'E':
      return kBankE;
    case 'D':
      return kBankD;
    case 'R':
      return kBankR;
    case 'S':
      return kBankS;
    case 'L':
      return kBankL;
    case 'G':
      return kBankG;
    case 'Q':
      return kBankQ;
    default:
      return std::nullopt;
  }
}

namespace {

// The decimal digits at the start of `text`, wrapping like the 32-bit value it fills.
uint32_t leading_decimal(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + uint32_t(c - '0');
  }
  return value;
}

}  // namespace

// "F12" gives 40012, "5" gives 55105 and a bare "V" gives 0. "B60000" gives 70000, which is cut to
// 16 bits as 4464. Letters are matched case-sensitively, so "f12" gives 0xFFFF.
uint16_t operand_reference(std::string_view text) {
  if (text.empty()) return kNoOperand;
  unsigned char first = static_cast<unsigned char>(text[0]);
  if (std::isdigit(first)) return uint16_t(kBankQ + leading_decimal(text));
  if (auto base = bank_base(char(first))) return uint16_t(*base + leading_decimal(text.substr(1)));
  return kNoOperand;
}

// 500 codes as 5 + 127 = 132, and any value from 12800 up gives 255.
uint8_t time_code(int32_t value) {
  if (value <= 128) return uint8_t(value);
  int32_t coded = value / 100 + 127;
  return uint8_t(coded > 255 ? 255 : coded);
}

void append_literal(std::vector<uint8_t>& out, int32_t value) {
  if (value >= 0 && value <= 255) {
    out.push_back(uint8_t(Token::kLiteral8));
    out.push_back(uint8_t(value));
  } else if (value >= -32768 && value <= 32767) {
    out.push_back(uint8_t(Token::kLiteral16));
    put_u16(out, uint16_t(value));
  } else {
    out.push_back(uint8_t(Token::kLiteral32));
    put_u32(out, uint32_t(value));
  }
}

// High byte first, unlike literals: 40012 (0x9C4C) is written 0x9C 0x4C.
void append_variable(std::vector<uint8_t>& out, uint16_t number) {
  out.push_back(uint8_t(number >> 8));
  out.push_back(uint8_t(number));
}

}  // namespace zefr
