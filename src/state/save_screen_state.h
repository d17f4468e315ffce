// The save/load screen's record: the paged grid of slots the player saves into, loads from,
// deletes, copies and moves. The pages to open at next time live for the whole run; the rest
// from the screen's opening to its closing. The slots' existence and captions are the save
// files' own (SaveState::slots).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace zefr {

// What the pointer is over.
enum SaveScreenHover : int32_t {
  kSaveHoverNone = 0,
  kSaveHoverTab = 1,  // + page, up to 20 tabs
  kSaveHoverDelete = 21,
  kSaveHoverClose = 22,
  kSaveHoverPrevious = 23,
  kSaveHoverNext = 24,
  kSaveHoverCopy = 25,
  kSaveHoverMove = 26,
  kSaveHoverToSave = 27,
  kSaveHoverToLoad = 28,
  kSaveHoverSlot = 100,  // + the slot's index on the page
};

// What a click on a slot does.
enum SlotAction : int32_t {
  kSlotNormal = 0,
  kSlotDelete = 1,
  kSlotCopyFrom = 2,
  kSlotMoveFrom = 3,
  kSlotCopyTo = 4,
  kSlotMoveTo = 5,
};

// The screen's pictures, by use.
enum SaveScreenPicture : int32_t {
  kSavePicBackground = 0,
  kSavePicTabSheet = 1,  // the current page's tab is cut from it
  kSavePicFrame = 2,
  kSavePicFrameHovered = 3,
  kSavePicHoverSheet = 4,  // buttons under the pointer; the tab sheet when the game has none
  kSavePicLatest = 5,      // the mark of the latest save
  kSavePicCount = 6,
};

struct SaveScreen {
  bool load = false;  // the load screen, else the save screen
  int32_t page = 0;   // 0-based
  int32_t hovered = kSaveHoverNone;
  int32_t action = kSlotNormal;
  int32_t source = 0;   // the slot a copy or a move takes from
  int32_t pending = 0;  // the slot a question is about
  bool hover_sheet_is_tab_sheet = false;
  std::array<Image, kSavePicCount> pictures;
  std::array<int32_t, kSavePicCount> drawables{-1, -1, -1, -1, -1, -1};
  // One canvas per slot of the page: its date, time, title and, when slots show their own,
  // thumbnail.
  std::vector<Image> canvases;
  std::vector<int32_t> canvas_drawables;
  // The thumbnail of the slot under the pointer, when slots do not show their own.
  int32_t preview_slot = 0;  // 0 none
  Image preview;
  int32_t preview_drawable = -1;
  std::array<int32_t, 4> delete_rect{};  // SAVE_DEL_RECT: lit steadily while deleting

  // Kept for the whole run.
  bool pages_remembered = false;
  int32_t last_save_page = 0;
  int32_t last_load_page = 0;
};

}  // namespace zefr
