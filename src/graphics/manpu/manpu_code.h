// The byte code of a manpu effect: one opcode byte, then its operand. Byte operands keep the
// low 8 bits (absolute ones read 0..255, relative ones -128..127); word operands are signed
// 16-bit little-endian; a table or variable operand is one byte, table d or 10 + d for
// variable d.
//
//   letter    opcodes (absolute, relative, table)  operand  effect
//   P / digit 1 2 3     byte   frame, and wait := default wait; ends the turn
//   X Y       4 5 6 / 7 8 9    word   position relative to the anchor
//   F         10 11 12  byte   alpha; relative and table results kept within 0..255
//   R RY RX   13 14 15 / 34 35 36 / 37 38 39  byte  turns, 256 per turn; relative wraps
//   M         22 23 24  word   zoom per mille (default 1000)
//   W         16        byte   wait n updates (0: the default wait); ends the turn
//   T         17        byte   default wait (default 2)
//   [ ]  { }  18 19  20 21     word   loop counter; "]" carries the loop start
//   H         25        -      hold: the script goes on, the frame stays; ends the turn
//   ~         26        -      ends the turn
//   U Q S     27 28 29  byte   layer; background shake 1 on / 0 off; sound n of "SE:"
//   ?d        30 31 32  byte d, then word (or table byte)   slot variable d
//   #d        33        byte d, six words                   sub-picture d
//   D         40        word   perspective distance
//   E         0         -      end: the slot is released
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "state/manpu_state.h"

namespace zefr::manpu {

// Says the line being compiled holds a bad instruction or operand.
using BadInstruction = std::function<void()>;

// Compiles a command line: split at "," (a line starting with "#" is one instruction).
void compile_line(ManpuSlot& slot, std::string_view line, const BadInstruction& bad);
void compile_instruction(ManpuSlot& slot, std::string_view text, const BadInstruction& bad);
// Appends the end instruction; there is always room for it.
void end_code(ManpuSlot& slot);

// Optional sign, then decimal digits or "$" and hex digits, and nothing else.
bool strict_number(std::string_view text, int32_t& value);

// What one instruction did.
enum RunResult : int { kGoOn = 0, kFrameSet = 1, kTurnEnded = 2, kEnded = 3 };

// What an instruction reaches outside its slot.
struct Outside {
  int32_t& object_mode;
  std::function<void(bool on)> background_shake;
  std::function<void(const std::string& name)> play_sound;
};

int run_instruction(ManpuSlot& slot, const Outside& outside);
// One update of a slot: counts its wait down and runs up to 10 instructions. kEnded when the
// code reached its end and the slot is to be released.
int update_slot(ManpuSlot& slot, const Outside& outside);
// The next value of table t (0..9), or variable t - 10 for 10..19.
int32_t read_table(ManpuSlot& slot, int t);

}  // namespace zefr::manpu
