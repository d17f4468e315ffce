// The compiled script: the unit the compiler writes, the script archive stores and a script
// slot runs. All numbers are little-endian; strings are Shift-JIS bytes without zero bytes.
//
//   offset 0   u32  data size: bytes after the header (code + 2 x labels + strings + names)
//          4   u32  code size
//          8   u16  string count
//         10   u16  label count (0 to 256)
//         12   u16  source line count (the line the compiler appends is not counted)
//         14   u16  zero
//         16        code: line records, then one zero byte
//                   label positions: one u16 code position per label
//                   strings, each followed by a zero byte
//                   label names, each followed by a zero byte
//
// A line record is: u16 source line index, u8 body length n, then n body bytes (opcode and
// operands); the next record starts 3 + n bytes later. A length of 0 and a length byte that
// keeps only the low 8 bits of a longer body are both legal, so readers of a record's
// operands are bounded by the end of the code, not by n.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

inline constexpr size_t kCompiledHeaderSize = 16;
inline constexpr size_t kMaxCodeSize = 60000;  // a script slot's code buffer
inline constexpr size_t kMaxLabels = 256;      // a script slot's label table

struct CompiledScript {
  uint16_t line_count = 0;                // source lines, informational
  std::vector<uint8_t> code;              // line records and the closing zero byte
  std::vector<uint16_t> label_positions;  // label index -> code position
  std::vector<std::string> strings;       // string table, index order
  std::vector<std::string> label_names;   // label index order; same size as label_positions
};

// Serialises the script; data size and counts are computed from the contents. The caller
// keeps within the format's limits (at most 65535 strings, 256 labels, strings without zero
// bytes); check_compiled says whether it did.
std::vector<uint8_t> write_compiled(const CompiledScript& script);

// Empty when the script can be written and loaded into a slot; else what is wrong.
std::string check_compiled(const CompiledScript& script);

// Reads a compiled file. The header and every section are checked against the file: code
// and label table inside it, at most 256 labels and 60000 code bytes, label positions inside
// the code, every string and name terminated. Bytes past the last name are ignored, as is
// the informational data-size field. Line records are not checked here; walk them with
// record_at. On failure returns nothing and, when `error` is given, says why.
std::optional<CompiledScript> read_compiled(std::span<const uint8_t> file, std::string* error);

// Header fields only (no section checks): for tools that need the line count.
struct CompiledHeader {
  uint32_t data_size = 0;
  uint32_t code_size = 0;
  uint16_t string_count = 0;
  uint16_t label_count = 0;
  uint16_t line_count = 0;
};
std::optional<CompiledHeader> read_compiled_header(std::span<const uint8_t> file);

// --- line records --------------------------------------------------------------------------

// Opcodes of the line kinds; command opcodes (16 and up) belong to the command table.
enum class LineOp : uint8_t {
  kNop = 0,
  kText = 1,
  kComment = 2,
  kEmpty = 3,
  kClickWait = 4,
  kPageBreak = 5,  // `=` line
  kStatement = 6,
  kLabel = 7,
  kBlockOpen = 8,
  kBlockClose = 9,
  kChoiceItem = 10,
  kSpeakerNumber = 12,
  kSpeakerName = 13,
  kUnknownCommand = 14,
};

struct LineRecord {
  uint32_t position = 0;  // of the record's first byte
  uint16_t line = 0;      // 0-based source line index
  uint8_t length = 0;     // body length byte as stored
  // From the opcode byte to the end of the code. Empty when the record ends the code.
  std::span<const uint8_t> body;
  uint32_t next = 0;  // position + 3 + length

  std::optional<uint8_t> opcode() const {
    return body.empty() ? std::nullopt : std::optional<uint8_t>(body[0]);
  }
};

// The record at `position`, or nothing when fewer than 3 bytes are left there (the closing
// zero byte, or a position past the end).
std::optional<LineRecord> record_at(std::span<const uint8_t> code, uint32_t position);

// Appends one record; a body longer than 255 bytes keeps the low 8 bits in its length byte.
void append_record(std::vector<uint8_t>& code, uint16_t line, std::span<const uint8_t> body);

// Bounds-checked operand reading inside a record body (or any byte span).
class OperandReader {
 public:
  explicit OperandReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<uint8_t> u8();
  std::optional<uint16_t> u16();
  std::optional<int32_t> i32();
  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

// --- operands --------------------------------------------------------------------------------

inline constexpr uint16_t kNoString = 0xFFFF;
inline constexpr uint16_t kNoOperand = 0xFFFF;

// Variable numbering shared by operand references and expression tokens.
inline constexpr uint32_t kBankV = 0;
inline constexpr uint32_t kBankB = 10000;
inline constexpr uint32_t kBankF = 40000;
inline constexpr uint32_t kBankE = 50000;
inline constexpr uint32_t kBankD = 51000;
inline constexpr uint32_t kBankR = 52000;
inline constexpr uint32_t kBankS = 53000;
inline constexpr uint32_t kBankL = 54000;
inline constexpr uint32_t kBankG = 55000;
inline constexpr uint32_t kBankQ = 55100;  // constants: 55100 + value

// The base of the bank named by `letter` (upper case), or nothing.
std::optional<uint32_t> bank_base(char letter);

// An operand reference from its text: empty or an unknown first character give 0xFFFF; a
// leading digit gives the constant 55100 + value; a bank letter gives base + the digits
// after it, read up to the first non-digit. The result keeps the low 16 bits.
uint16_t operand_reference(std::string_view text);

// A time code: 0 to 128 as written, larger values as value / 100 + 127, at most 255.
uint8_t time_code(int32_t value);

// --- expression tokens -----------------------------------------------------------------------

// A token byte h <= 234 starts a variable number h * 256 + l (high byte first).
enum class Token : uint8_t {
  kLiteral8 = 235,   // one byte, 0 to 255
  kLiteral16 = 236,  // two bytes, signed, little-endian
  kLiteral32 = 237,  // four bytes, signed, little-endian
  kAdd = 238,
  kSub = 239,
  kMul = 240,
  kDiv = 241,
  kBitAnd = 242,
  kBitOr = 243,
  kRem = 244,
  kEqual = 245,  // assignment in a statement, comparison in a condition
  kNotEqual = 246,
  kGreater = 247,
  kGreaterEqual = 248,
  kLess = 249,
  kLessEqual = 250,
  kLogicalAnd = 251,
  kLogicalOr = 252,
  kOpen = 253,
  kClose = 254,
  kEnd = 255,
};
inline constexpr uint8_t kFirstNonVariableByte = 235;

// Appends a literal in the shortest of its three forms.
void append_literal(std::vector<uint8_t>& out, int32_t value);
// Appends a variable token; `number` must be below 235 * 256.
void append_variable(std::vector<uint8_t>& out, uint16_t number);

}  // namespace zefr
