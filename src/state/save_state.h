// The save files' record: the player's flags that outlive a game (the read-text flags live with
// the interpreter's run record), what the save/load screen shows of each slot, the slot and
// page arrangement, and the few flags that a save or a load in progress sets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline constexpr int kSaveSlotCount = 200;
inline constexpr size_t kSeenFlagBytes = 2048;
inline constexpr size_t kSpareFlagBytes = 512;

struct SlotSummary {
  bool exists = false;
  std::string caption;  // "YYYY/MM/DD hh:mm:ss\nchapter title", Shift-JIS
};

struct SaveState {
  // Kept in the system save beside the read-text flags, E, G and B20000..B29999.
  std::array<uint8_t, 4> reserved{};  // carried from the file as it was
  std::vector<uint8_t> seen = std::vector<uint8_t>(kSeenFlagBytes);    // seen-picture flags
  std::vector<uint8_t> spare = std::vector<uint8_t>(kSpareFlagBytes);  // carried, never set
  // Set once start-up has read the system save: before that, memory holds nothing of the
  // player's and writing it would wipe the file.
  bool system_save_read = false;

  // Slots 1..200 at index n - 1, filled from the save folder when first needed.
  std::array<SlotSummary, kSaveSlotCount> slots;
  bool slots_scanned = false;
  int32_t latest_slot = 0;  // the slot last saved by hand, 0 none
  int32_t shown_page = 0;   // the save/load screen's page, 0-based

  std::string thumbnail_name;  // SAVE_THMB's picture, empty when none
  Image screen_capture;        // the screen as the save screen or a quick save found it
  int32_t save_control = 0;    // set by SAVECTRL
  int32_t restoring = 0;       // a load is running: the automatic save does nothing
};

}  // namespace zefr
