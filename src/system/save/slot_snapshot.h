// The running game as a slot file holds it, and back: what a save takes from each subsystem,
// and the order in which a load gives it back.
#pragma once

#include "state/engine.h"
#include "system/save/slot_file.h"

namespace zefr {

// System values in which the interpreter's run state travels inside the S bank.
enum SavedRunValue : int {
  kSvTextX = 196,
  kSvTextY = 197,
  kSvCallLevelSaved = 800,
  kSvBlockDepthSaved = 801,
  kSvPositionSaved = 802,
  kSvWindowLayoutSaved = 803,
  kSvNamePlateShown = 804,
  kSvSceneSaved = 805,
  kSvWaitKindSaved = 806,
  kSvSpriteMode = 807,  // -1 sprites placed one by one, else the line-up's count
  kSvMusicPlaying = 808,
  kSvReturnPositions = 820,  // 820..829
  kSvEntryDepths = 830,      // 830..840: the block depth at entry of each call level
  kSvSourceLine = 850,
};

// Copies the run state into the S bank and takes the file's contents from every subsystem.
// `caption` is the slot's caption line.
SlotFile snapshot_game(Engine& engine, const std::string& caption);

// Gives a decoded slot back to the running game (after the reset to the script scene): the
// variables but the player's own, the script position and call stack, the pictures, the page,
// the name plate, music and loops.
void restore_game(Engine& engine, const SlotFile& slot);

}  // namespace zefr
