// Operands of the command-table opcodes, decoded from the same rows the compiler writes by.
#include <string_view>

#include "script/command_table.h"
#include "script/disassembler_decoder.h"

namespace zefr::disassembler_detail {
namespace {

// Bank byte 0 to 3 picks E, F, V or S.
constexpr std::string_view kBankLetters[] = {"E", "F", "V", "S"};

std::string_view bank_letter(std::optional<uint8_t> b) {
  // A missing byte or a value of 4 or more is shown as "?".
  return b && *b < 4 ? kBankLetters[*b] : std::string_view("?");
}

// The row that produced the record: the first with the opcode, or, where keywords share an
// opcode and tell themselves apart by a fixed first byte, the one whose byte matches.
const CommandInfo* row_for(uint8_t opcode, std::optional<uint8_t> first_operand) {
  // If no row's fixed first byte matches, the first row with the opcode is used; with no such row
  // the result is null.
  const CommandInfo* first = nullptr;
  for (const CommandInfo& row : command_table()) {
    if (row.opcode != opcode) continue;
    if (!first) first = &row;
    // Only a row whose first operand is kFixed can win by byte. With two rows for one opcode fixed
    // at 0 and 1, a peeked 1 selects the second.
    if (row.operands[0].kind == Operand::kFixed && first_operand &&
        row.operands[0].param == *first_operand)
      return &row;
  }
  return first;
}

// A missing count reads nothing, and reading stops once the bytes run out.
void repeat_words(Decoder& d, std::optional<uint8_t> count) {
  for (int k = 0; count && k < *count && !d.truncated(); ++k) d.word();
}

void decode(const OperandSpec& layout, Decoder& d) {
  switch (layout.kind) {
    case Operand::kNone:
      break;
    case Operand::kFixed:
      // The fixed byte is consumed but not printed, because the row chosen by row_for already
      // tells it apart.
      d.raw_byte();
      break;  // shown by the keyword
    case Operand::kStr:
    case Operand::kStrAll:
    case Operand::kStrAllAsWritten:
      d.string();
      break;
    case Operand::kByte:
    case Operand::kByteAll:
    case Operand::kTime:
    case Operand::kByteOr255IfEmpty:
    case Operand::kByteOr255IfNegative:
    case Operand::kFaceTransition:
    case Operand::kScrollSpeed:
    case Operand::kRollSpeed:
      d.byte();
      break;
    case Operand::kWord:
      // `param` gives the word count with a floor of one: param 0 or 1 reads one word, and 3 reads
      // three.
      for (int k = 0; k < std::max<int>(layout.param, 1); ++k) d.word();
      break;
    case Operand::kDword:
      d.dword();
      break;
    case Operand::kRef:
      d.reference();
      break;
    case Operand::kCondition:
    case Operand::kLoopCondition:
      d.expression();
      break;
    case Operand::kUntilKind: {
      constexpr std::string_view kKinds[] = {"ANY", "CV", "SE", "BGZ"};
      // An unknown kind is still consumed and shown as "?".
      std::optional<uint8_t> kind = d.raw_byte();
      if (kind) d.text(*kind < 4 ? kKinds[*kind] : "?");
      break;
    }
    case Operand::kWatch: {
      // The slot byte is only peeked: 255 or 254 is one consumed byte shown as ON or OFF; any
      // other value is a slot number followed by a reference.
      std::optional<uint8_t> slot = d.peek_byte();
      if (slot == 255 || slot == 254) {
        d.raw_byte();
        d.text(*slot == 255 ? "ON" : "OFF");
      } else {
        d.byte();
        d.reference();
      }
      break;
    }
    case Operand::kSpriteLineup: {
      d.byte();
      // The count is read unprinted, then that many string indices follow.
      std::optional<uint8_t> count = d.raw_byte();
      for (int k = 0; count && k < *count && !d.truncated(); ++k) d.string();
      break;
    }
    case Operand::kLineupParams: {
      constexpr std::string_view kKinds[] = {"X", "Y", "A", "R"};
      std::optional<uint8_t> kind = d.raw_byte();
      if (!kind) break;
      d.text(*kind < 4 ? kKinds[*kind] : "?");
      // Kind R (3) has nothing further. The other kinds carry a count and that many words, so X
      // with count 2 reads 1 + 1 + 4 = 6 bytes.
      if (*kind != 3) repeat_words(d, d.raw_byte());
      break;
    }
    case Operand::kBring: {
      constexpr std::string_view kSpeeds[] = {"FAST", "NORMAL", "SLOW"};
      std::optional<uint8_t> speed = d.raw_byte();
      if (speed) d.text(*speed < 3 ? kSpeeds[*speed] : "?");
      std::optional<uint8_t> count = d.raw_byte();
      for (int k = 0; count && k < *count && !d.truncated(); ++k) d.byte();
      break;
    }
    case Operand::kObjectFields: {
      std::optional<uint8_t> count = d.raw_byte();
      for (int k = 0; count && k < *count && !d.truncated(); ++k) d.reference();
      break;
    }
    case Operand::kFlagRange:
      d.text(bank_letter(d.raw_byte()));
      // A bank byte and three words, 7 bytes in all.
      for (int k = 0; k < 3; ++k) d.word();
      break;
    case Operand::kFlagList: {
      d.text(bank_letter(d.raw_byte()));
      // The count comes before the first word but excludes it: a count of 2 reads three words.
      std::optional<uint8_t> count = d.raw_byte();
      d.word();
      repeat_words(d, count);
      break;
    }
    case Operand::kSyncEvent: {
      // Kinds 1 to 5 carry a string; 1, 2 and 4 add a word, and 1 adds a second word. Kind 1 reads
      // word, kind, string, word, word = 9 bytes, while kind 6 reads only 3.
      constexpr std::string_view kKinds[] = {"NONE", "T", "B", "S", "M", "F", "W"};
      d.word();
      std::optional<uint8_t> kind = d.raw_byte();
      if (!kind) break;
      d.text(*kind < 7 ? kKinds[*kind] : "?");
      if (*kind >= 1 && *kind <= 5) d.string();
      if (*kind == 1 || *kind == 2 || *kind == 4) d.word();
      if (*kind == 1) d.word();
      break;
    }
    case Operand::kAnimBackground: {
      d.string();
      d.byte();
      std::optional<uint8_t> flag = d.raw_byte();
      // Flag 0 is shown as "!", and any other value as "-".
      if (flag) d.text(*flag == 0 ? "!" : "-");
      break;
    }
  }
}

std::string_view trimmed(std::string_view keyword) {
  while (keyword.ends_with(' ')) keyword.remove_suffix(1);
  return keyword;
}

}  // namespace

bool decode_command(uint8_t opcode, Decoder& d, std::string& name) {
  // The first operand is only peeked, so the kFixed operand decode still consumes it.
  const CommandInfo* row = row_for(opcode, d.peek_byte());
  if (!row) return false;
  name = trimmed(row->keyword);
  // Operands are decoded in row order; kNone slots add nothing.
  for (const OperandSpec& layout : row->operands) decode(layout, d);
  return true;
}

}  // namespace zefr::disassembler_detail
