// The manpu instruction compiler: one instruction text to its opcode and operand bytes.
#include <cctype>
#include <limits>

#include "graphics/manpu/manpu_code.h"
#include "graphics/manpu/manpu_rows.h"

namespace zefr::manpu {
namespace {

// kNone means no operand text, so the row's fallback applies; absolute, relative and table select
// opcode offsets 0, 1 and 2.
enum class Form { kNone, kAbsolute, kRelative, kTable };

struct Operand {
  Form form = Form::kNone;
  int32_t value = 0;  // the number, or the table byte (d, or 10 + d for a variable)
};

bool digit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// ">" d or "?" d: one digit. False for anything else.
bool table_operand(std::string_view s, int32_t& value) {
  // Exactly two characters with a digit second; the first is only tested for '?', so callers check
  // that it is '>' or '?'. Example: ">3" gives 3, "?3" gives 13.
  if (s.size() != 2 || !digit(s[1])) return false;
  value = (s[0] == '?' ? 10 : 0) + (s[1] - '0');
  return true;
}

// A bad operand is reported and read as an absolute 0.
Operand parse_operand(std::string_view s, const BadInstruction& bad) {
  Operand op;
  // Missing operand text is not reported: kNone lets each caller pick its own default.
  if (s.empty()) return op;
  const char c = s[0];
  bool ok = false;
  if (c == '>' || c == '?') {
    op.form = Form::kTable;
    ok = table_operand(s, op.value);
  } else if (digit(c)) {
    op.form = Form::kAbsolute;
    ok = strict_number(s, op.value);
  } else if (c == '=' || c == '+' || c == '-') {
    op.form = c == '=' ? Form::kAbsolute : Form::kRelative;
    ok = strict_number(s.substr(1), op.value);
    // "-5" is the relative step -5, while "=-5" is absolute -5; the negation runs in unsigned
    // arithmetic, which wraps instead of overflowing.
    if (c == '-') op.value = int32_t(0u - uint32_t(op.value));
  }
  if (ok) return op;
  bad();
  // Any other first character also lands here, and the form chosen above is replaced by an
  // absolute 0.
  return {Form::kAbsolute, 0};
}

class Writer {
 public:
  Writer(ManpuSlot& slot, const BadInstruction& bad) : slot_(slot), bad_(bad) {}
  // The last byte stays free for the end instruction; an instruction that does not fit is
  // reported and left out whole.
  bool room(int bytes) {
    // write + bytes may reach index kManpuCodeBytes - 1 but never the last byte, which end_code
    // fills.
    if (slot_.write + bytes <= kManpuCodeBytes - 1) return true;
    bad_();
    return false;
  }
  // The uint8_t cast keeps the low 8 bits: 300 is stored as 44, and -1 as 255.
  void byte(int32_t v) { slot_.code[size_t(slot_.write++)] = uint8_t(v); }
  // Little-endian: -2 is stored as FE FF, which the interpreter reads back sign-extended.
  void word(int32_t v) {
    byte(v & 0xFF);
    byte((v >> 8) & 0xFF);
  }
  void value(Width w, int32_t v) { w == Width::kByte ? byte(v) : word(v); }
  static int size(Width w) { return w == Width::kByte ? 1 : 2; }

 private:
  ManpuSlot& slot_;
  const BadInstruction& bad_;
};

// Returns the first row whose letters begin the text, so the order of kValueRows decides: "RY5"
// matches RY before R is tried.
const ValueRow* value_row(std::string_view text) {
  for (const ValueRow& row : kValueRows)
    if (text.starts_with(row.letters)) return &row;
  return nullptr;
}

// Matched on the first character only; the rest of the text is the operand.
const NumberRow* number_row(char letter) {
  for (const NumberRow& row : kNumberRows)
    if (row.letter == letter) return &row;
  return nullptr;
}

void compile_value(Writer& out, const ValueRow& row, std::string_view operand,
                   const BadInstruction& bad) {
  Operand op = parse_operand(operand, bad);
  if (op.form == Form::kNone) op = {Form::kAbsolute, row.fallback};
  // Example "X+10": relative, offset 1, so opcode 5 and word 10, written as the bytes 5, 10, 0.
  const int offset = op.form == Form::kRelative ? 1 : op.form == Form::kTable ? 2 : 0;
  // A table operand is the one-byte table or variable number, even on word rows such as X.
  const Width width = op.form == Form::kTable ? Width::kByte : row.width;
  if (!out.room(1 + Writer::size(width))) return;
  out.byte(row.opcode + offset);
  out.value(width, op.value);
}

void compile_number(Writer& out, const NumberRow& row, std::string_view operand,
                    const BadInstruction& bad) {
  Operand op = parse_operand(operand, bad);
  int32_t n = op.value;
  if (op.form == Form::kNone) n = row.fallback;
  // Relative text is taken as its plain number: "W+3" writes 3, and "W-3" writes the byte 253.
  if (op.form == Form::kTable) {  // a plain number is wanted here
    bad();
    n = 0;
  }
  if (!out.room(1 + Writer::size(row.width))) return;
  out.byte(row.opcode);
  out.value(row.width, n);
}

// "?" d, then a value: := n, += n, or := table or variable.
void compile_variable(Writer& out, std::string_view text, const BadInstruction& bad) {
  // A bad "?" writes the end byte, so running stops at this point.
  if (text.size() < 2 || !digit(text[1])) {
    bad();
    if (out.room(1)) out.byte(kEnd);
    return;
  }
  // "?3+5" adds 5 to variable 3 (bytes 31, 3, 5, 0); "?3>2" takes table 2 (bytes 32, 3, 2); "?3"
  // alone sets the variable to 0.
  const Operand op = parse_operand(text.substr(2), bad);
  const bool table = op.form == Form::kTable;
  if (!out.room(table ? 3 : 4)) return;
  out.byte(table ? kVarTable : op.form == Form::kRelative ? kVarAdd : kVarSet);
  out.byte(text[1] - '0');
  out.value(table ? Width::kByte : Width::kWord, op.value);
}

// "#" d, then six values separated by ",": a number, empty (kept), ">" t or "?" e.
void compile_sub_picture(Writer& out, std::string_view text, const BadInstruction& bad) {
  std::string_view rest = text.substr(1);
  const size_t comma = rest.find(',');
  const std::string_view head = trim(rest.substr(0, comma));
  rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  if (head.size() != 1 || !digit(head[0])) {
    bad();
    if (out.room(1)) out.byte(kEnd);
    return;
  }
  // The opcode, the sub-picture number and six words: 14 bytes.
  if (!out.room(2 + 6 * 2)) return;
  out.byte(kSubPicture);
  out.byte(head[0] - '0');
  for (int k = 0; k < 6; ++k) {
    const size_t next = rest.find(',');
    const std::string_view v = trim(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    // Values after the sixth are not read; missing ones come out empty and are stored as kept.
    int32_t stored = kSubKeep, n = 0;
    if (v.empty()) {
      stored = kSubKeep;
    } else if (v[0] == '>' || v[0] == '?') {
      // ">t" becomes 31000 + t and "?e" becomes 31010 + e; both lie above kSubLimit, so sub_value
      // can tell them apart from plain numbers.
      if (table_operand(v, n))
        stored = n < 10 ? kSubTable + n : kSubVariable + (n - 10);
      else
        bad(), stored = 0;
    } else if (strict_number(v, n) && n >= -kSubLimit && n <= kSubLimit) {
      stored = n;
    } else {
      bad();
      stored = 0;
    }
    out.word(stored);
  }
}

}  // namespace

bool strict_number(std::string_view text, int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // A "$" after the sign reads hex: "-$10" gives -16.
  const bool hex = !text.empty() && text[0] == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t n = 0;
  for (const char c : text) {
    int d;
    if (digit(c))
      d = c - '0';
    else if (hex && std::isxdigit(static_cast<unsigned char>(c)))
      d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    else
      return false;
    n = n * (hex ? 16 : 10) + d;
    // The check runs after each digit on a 64-bit sum, so nothing overflows; values above
    // 2147483647 fail, and with them -2147483648.
    if (n > std::numeric_limits<int32_t>::max()) return false;
  }
  value = int32_t(negative ? -n : n);
  return true;
}

void compile_instruction(ManpuSlot& slot, std::string_view text, const BadInstruction& bad) {
  text = trim(text);
  // Empty pieces, such as the one between ",,", write nothing.
  if (text.empty()) return;
  Writer out(slot, bad);
  const char c = text[0];
  // A bare number is a frame: "3" compiles like "P3", and the whole text is the operand.
  if (digit(c)) return compile_value(out, kValueRows[2], text, bad);
  if (const ValueRow* row = value_row(text))
    return compile_value(out, *row, text.substr(row->letters.size()), bad);
  if (const NumberRow* row = number_row(c)) {
    const size_t loop = c == '[' ? 0 : c == '{' ? 1 : 2;
    compile_number(out, *row, text.substr(1), bad);
    // Each loop kind keeps one start, so a second "[" before "]" replaces the first and "]"
    // returns to the latest one.
    if (loop < 2) slot.loop_start[loop] = slot.write;  // the loop body starts after it
    return;
  }
  switch (c) {
    case ']':
    case '}':
      if (!out.room(3)) return;
      out.byte(c == ']' ? kLoop1End : kLoop2End);
      // The body start recorded by the last "[" or "{" travels inside the instruction, and
      // loop_end jumps to it.
      out.word(slot.loop_start[c == ']' ? 0 : 1]);
      return;
    case 'H':
    case '~':
    case 'E':
      if (out.room(1)) out.byte(c == 'H' ? kHold : c == '~' ? kYield : kEnd);
      return;
    case '?':
      return compile_variable(out, text, bad);
    case '#':
      return compile_sub_picture(out, text, bad);
    default:
      // An unknown instruction is reported and compiles to the end byte, so the code stops there.
      bad();
      if (out.room(1)) out.byte(kEnd);
      return;
  }
}

void compile_line(ManpuSlot& slot, std::string_view line, const BadInstruction& bad) {
  // A sub-picture line keeps its commas, because they separate its six values.
  if (trim(line).starts_with('#')) return compile_instruction(slot, line, bad);
  while (!line.empty()) {
    const size_t comma = line.find(',');
    compile_instruction(slot, line.substr(0, comma), bad);
    // After a trailing comma the rest is empty, which ends the loop.
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
}

void end_code(ManpuSlot& slot) {
  // room() keeps write below the last byte, so the end byte normally follows the code directly;
  // the clamp makes it the last byte whatever write holds.
  if (slot.write >= kManpuCodeBytes) slot.write = kManpuCodeBytes - 1;
  slot.code[size_t(slot.write++)] = kEnd;
}

}  // namespace zefr::manpu
