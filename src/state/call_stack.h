// The interpreter's run record: the call stack of ten levels, the open blocks and condition
// flag, the sub-script in slot 1, the choice tables of each block depth, the texts kept for
// the message display and saves, and the read-text flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zefr {

inline constexpr int kCallLevels = 10;
inline constexpr int kBlockDepths = 10;
inline constexpr int kChoiceSlots = 30;
inline constexpr size_t kReadTextBytes = 65536;

struct CallFrame {
  std::string script;            // the caller's script
  uint32_t return_position = 0;  // the record after its CALL
};

struct CallStack {
  std::array<CallFrame, kCallLevels> frames;
  // Block depth at entry of each level (level 0 is always 0).
  std::array<int32_t, kCallLevels + 1> entry_depth{};
  int32_t level = 0;  // 0..10
};

struct ChoiceTable {
  std::array<std::string, kChoiceSlots> text;
  std::array<uint32_t, kChoiceSlots> position{};
  int32_t shown = 0;
  uint32_t end_position = 0;  // the block's `}` record
};

enum ConditionFlag : int32_t {
  kRunNext = 0,
  kSkipNext = 1,
  kBlockSkipped = 2,  // the last block was skipped by a false condition (read by ELSE)
};

struct ScriptRun {
  CallStack calls;
  int32_t condition = kRunNext;
  int32_t block_depth = 0;  // 0..9
  std::string sub_script;   // script in slot 1 while a CALL2 runs (flag: system value 852)
  std::array<ChoiceTable, kBlockDepths> choices;
  std::array<uint8_t, kChoiceSlots> item_visible{};
  uint32_t cancel_position = 0;
  std::array<uint16_t, 4> current_line{};  // per slot: line index of the record run last

  std::string message;  // current message, speaker name and voice
  std::string speaker;
  std::string voice;
  int32_t just_loaded = 0;  // set by a game load, cleared by the next command
  std::string script_key;   // the game's script scramble key; empty until first needed

  // One bit per text line of every script, bit k in byte k >> 3 under 1 << (k & 7).
  std::vector<uint8_t> read_text = std::vector<uint8_t>(kReadTextBytes);
};

}  // namespace zefr
