// The vocabulary of `@` commands: one row per keyword, in matching order, with its opcode and
// the operand bytes the compiler writes after it. The compiler, the disassembler, the
// interpreter's dispatch and the report of unbuilt commands all read this one table.
//
// A keyword is matched as a prefix of the upper-cased command text, first row wins, so the
// order and the trailing blanks matter ("GAMEINIT" before "GAME", "CALL " not matching CALL2).
//
// Operand notation, over the parameter text P (blank-free, upper-cased) and its fields fN
// (field splitter, separators `,` and `:`):
//   str        s(fN)     16-bit string index, 0xFFFF for an empty text
//   byte/word/dword      b/w/d(fN): number parser, stored in 8/16/32 bits (low bits kept)
//   time       t(fN, d)  time code of fN, of d when fN is empty
//   ref        r(fN)     operand reference (variable or constant)
//   fixed      a constant byte that tells keywords sharing an opcode apart
// Commands with a layout of their own (SPR, SET_SPR, OBJ, SYNC ...) have one operand of a
// dedicated kind; the compiler and the disassembler each handle that kind in one place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zefr {

enum class Operand : uint8_t {
  kNone = 0,             // end of the operand list
  kStr,                  // s(fN)
  kStrAll,               // s(P)
  kStrAllAsWritten,      // s(P) with the letter case the line was written in
  kByte,                 // b(fN)
  kByteAll,              // b(P)
  kWord,                 // w(fN); `count` further fields follow as words when count > 1
  kDword,                // d(fN)
  kTime,                 // t(fN, param)
  kRef,                  // r(fN)
  kFixed,                // the byte `param`
  kByteOr255IfEmpty,     // b(fN), 255 when fN is empty
  kByteOr255IfNegative,  // b(fN), 255 when the value is negative
  kFaceTransition,       // b(fN), 1 when fN is empty or does not start with a digit
  kScrollSpeed,          // fN as a whole integer byte, 1 when empty
  kRollSpeed,            // b(fN), 40 when it is 0
  kCondition,            // IF: expression tokens, then a second record for `@cmd` or `!stmt`
  kLoopCondition,        // LOOP: expression tokens, always-true tokens when empty
  kUntilKind,            // UNTIL: 1 CV, 2 SE, 3 BGZ, else 0 (P compared whole)
  kWatch,                // WATCH: 255 ON, 254 OFF, else b(f0), r(f1)
  kSpriteLineup,         // SPR: t(trans, 1), count, s(name) per name
  kLineupParams,         // SET_SPR: kind byte; kinds 0-2: count, one word per item
  kBring,                // BRING: speed byte, count, one byte per level
  kObjectFields,         // OBJ: count m, m references
  kFlagRange,            // FLAGSET: bank byte, w(f1), w(f2), w(f3)
  kFlagList,             // FLAGSET2: bank byte, count, w(f1), count words
  kSyncEvent,            // SYNC: w(f0), kind byte, operands by kind
  kAnimBackground,       // BG_ANIM: s(name without `!`), t(f1, 1), flag byte
};

struct OperandSpec {
  Operand kind = Operand::kNone;
  uint8_t field = 0;  // N of fN
  int16_t param = 0;  // time default, fixed byte, or word count for kWord
};

struct CommandInfo {
  std::string_view keyword;  // as matched, trailing blank included
  uint8_t opcode;
  std::array<OperandSpec, 6> operands;  // in byte order; kNone ends the list
  bool name_required = false;           // an empty f0 is reported and the line gets no record
};

// Every command row, in matching order (the end marker EOC is not a row).
std::span<const CommandInfo> command_table();

// The first row whose keyword is a prefix of `upper_text`, or nothing.
const CommandInfo* find_command(std::string_view upper_text);

// Line kinds and block commands that the compiler writes without a keyword row.
struct LineKindInfo {
  uint8_t opcode;
  std::string_view name;  // as the disassembler prints it
};
std::span<const LineKindInfo> line_kind_table();

// The name of an opcode for listings: the line kind's name or the first keyword (trimmed)
// of the rows with that opcode; nothing for an opcode no row produces.
std::optional<std::string_view> opcode_name(uint8_t opcode);

}  // namespace zefr
