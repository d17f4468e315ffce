// A slot file "save%02d.sav": one frozen play-through.
//
//   offset            size        content
//   0                 32768       header: s16 N, then NUL-terminated Shift-JIS strings (the
//                                 kSlotStrings fixed ones, then N backlog entries of four
//                                 strings, newest first); zero after the last
//   32768             w * h * 4   thumbnail, rows top-down, blue, green, red, alpha
//   +0                20000       V0..V9999, s16
//   +20000            30000       B0..B29999
//   +50000            1250        F0..F9999 as bits
//   +51250            4000        D0..D999, s32
//   +55250            4000        R0..R999, s32
//   +59250            4000        L0..L999 as s16, then S0..S499 again as s32
//   +63250            4000        S0..S999, s32
//
// The file is exactly w * h * 4 + 100018 bytes long, w and h the game's thumbnail size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "script/vars.h"

namespace zefr {

inline constexpr size_t kSlotHeaderBytes = 32768;
inline constexpr size_t kSlotBankBytes = 67250;
inline constexpr size_t kSlotFixedBytes = kSlotHeaderBytes + kSlotBankBytes;  // 100018
// Thumbnail sides beyond this are taken as no thumbnail, so a damaged parameter file cannot
// ask for gigabytes.
inline constexpr int kMaxThumbnailSide = 4096;

// The fixed strings of the header, in file order.
enum SlotString : int {
  kSlotCaption = 0,
  kSlotScript = 1,
  kSlotCallScripts = 2,  // 10: the call stack's script names
  kSlotBackground = 12,
  kSlotOverlay = 13,
  kSlotMask = 14,
  kSlotSprites = 15,  // 40
  kSlotSpeaker = 55,
  kSlotVoice = 56,
  kSlotThumbnailName = 57,
  kSlotPageLines = 58,
  kSlotNames = 59,  // 6: name strings 4..9
  kSlotLoops = 65,
  kSlotObjects = 66,  // 32
  kSlotFace = 98,
  kSlotWindowPicture = 99,
  kSlotPendingSpeaker = 100,
  kSlotPendingVoices = 101,
  kSlotBackgroundAnimation = 102,
  kSlotBackgroundVoice = 103,
  kSlotEffects = 104,          // 5
  kSlotPreviousEffects = 109,  // 5
  kSlotStrings = 114,
};

struct SlotBacklogEntry {
  std::string sprites, background, speaker, text;
  friend bool operator==(const SlotBacklogEntry&, const SlotBacklogEntry&) = default;
};

struct SlotFile {
  std::array<std::string, kSlotStrings> strings;
  std::vector<SlotBacklogEntry> backlog;  // newest first
  Image thumbnail;                        // the game's thumbnail size
  Vars vars;
};

struct ThumbnailSize {
  int width = 0, height = 0;
  size_t bytes() const { return size_t(width) * size_t(height) * 4; }
};

// The length a slot file must have.
size_t slot_file_size(ThumbnailSize size);

// The file's bytes. Backlog entries are written newest first while they fit; the entry that
// crosses the end of the header is cut off and not counted. Empty when the fixed strings alone
// do not fit the header.
std::vector<uint8_t> encode_slot_file(const SlotFile& slot, ThumbnailSize size);

// Reads a slot file; nullopt and `error` when its length is wrong or its header strings are
// damaged. Backlog entries stop at the end of the header, as they were written.
std::optional<SlotFile> decode_slot_file(std::span<const uint8_t> bytes, ThumbnailSize size,
                                         std::string& error);

// Only the caption, for the save/load screen's list.
std::optional<std::string> read_slot_caption(std::span<const uint8_t> header);

}  // namespace zefr
