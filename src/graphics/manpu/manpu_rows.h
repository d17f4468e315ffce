// The instruction rows the compiler and the interpreter share.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/manpu_state.h"

namespace zefr::manpu {

enum class Width { kByte, kWord };
// How a relative (and for alpha a table) result is kept in range.
enum class Keep { kAsIs, kAlpha, kTurn };

// Instructions that set one value in three forms: opcode, opcode + 1 relative, opcode + 2 from
// a table or variable. Longer letters come first so "RY" is not read as "R".
struct ValueRow {
  std::string_view letters;
  uint8_t opcode;
  Width width;
  int32_t fallback;  // the value of an instruction without operand
  int32_t ManpuSlot::*field;
  Keep keep;
};

inline constexpr ValueRow kValueRows[] = {
    {"RY", 34, Width::kByte, 0, &ManpuSlot::turn_y, Keep::kTurn},
    {"RX", 37, Width::kByte, 0, &ManpuSlot::turn_x, Keep::kTurn},
    {"P", 1, Width::kByte, 0, &ManpuSlot::frame, Keep::kAsIs},
    {"X", 4, Width::kWord, 0, &ManpuSlot::x, Keep::kAsIs},
    {"Y", 7, Width::kWord, 0, &ManpuSlot::y, Keep::kAsIs},
    {"F", 10, Width::kByte, 0, &ManpuSlot::alpha, Keep::kAlpha},
    {"R", 13, Width::kByte, 0, &ManpuSlot::rotation, Keep::kTurn},
    {"M", 22, Width::kWord, 1000, &ManpuSlot::zoom, Keep::kAsIs},
};

// Instructions with one plain number, whatever form it is written in.
struct NumberRow {
  char letter;
  uint8_t opcode;
  Width width;
  int32_t fallback;
};

inline constexpr NumberRow kNumberRows[] = {
    {'W', 16, Width::kByte, 0}, {'T', 17, Width::kByte, 2}, {'[', 18, Width::kWord, 0},
    {'{', 20, Width::kWord, 0}, {'U', 27, Width::kByte, 0}, {'Q', 28, Width::kByte, 0},
    {'S', 29, Width::kByte, 0}, {'D', 40, Width::kWord, 0},
};

enum Opcode : uint8_t {
  kEnd = 0,
  kWait = 16,
  kDefaultWait = 17,
  kLoop1 = 18,
  kLoop1End = 19,
  kLoop2 = 20,
  kLoop2End = 21,
  kHold = 25,
  kYield = 26,
  kLayer = 27,
  kShake = 28,
  kSound = 29,
  kVarSet = 30,
  kVarAdd = 31,
  kVarTable = 32,
  kSubPicture = 33,
  kDistance = 40,
};

// "#" values: kept, from a table (+ t), from a variable (+ e).
inline constexpr int32_t kSubKeep = 32000;
inline constexpr int32_t kSubTable = 31000;
inline constexpr int32_t kSubVariable = 31010;
inline constexpr int32_t kSubLimit = 30000;

}  // namespace zefr::manpu
