// The state of one interpreter step, shared by the step and the opcode handlers: the record
// being run, the working position, and the bounds-checked operand reads. A read or jump that
// leaves the code sets `fault`; the step then reports it and stops the script scene.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "script/expression.h"
#include "state/engine.h"

namespace zefr {

struct Step {
  Engine& engine;
  int slot_index;
  ScriptSlot& slot;
  uint32_t start;  // first byte of the record
  uint32_t next;   // start + 3 + its length byte
  uint8_t opcode;
  uint32_t wp;        // working position: the next operand byte
  std::string fault;  // set when the record lies about the code

  std::span<const uint8_t> code() const { return slot.loaded_code(); }

  uint8_t u8();
  uint16_t u16();
  int32_t i32();
  // The string of a string index; empty for 0xFFFF.
  std::string text(uint16_t index);
  std::string text() { return text(u16()); }
  // Evaluates the expression at the working position and moves past it.
  bool evaluate(EvalMode mode);
  // Moves the working position to a code position, which must lie inside the code.
  void jump(uint32_t target);
  void fail(std::string_view why);
};

// Stores the working position as the slot's position and ends the step: 1 when the script
// asked for one command per frame (system value 10), else 0.
int common_ending(Step& step);

// Reads the sub-script flag: true while a CALL2 script runs in slot 1.
bool sub_script_running(const Engine& engine);

}  // namespace zefr
