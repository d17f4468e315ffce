// The record of the choice screens: the choice menu of a SELECT block and the click map of a
// CLICKMAP block, one at a time. Both are lists of areas the player hovers and clicks; the
// menu draws a plate with its item's text per area, the map draws pictures from its `_MAP`
// section.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"
#include "state/call_stack.h"

namespace zefr {

// Left and top inclusive, right and bottom exclusive, in game-screen pixels.
struct AreaRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int32_t x, int32_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// A picture kept in memory with the drawable made from it, so the drawable can be made again
// when the kit rebuilds its graphics. An empty picture has no drawable.
struct KeptPicture {
  Image image;
  int drawable = -1;
};

enum ClickMapType : int32_t {
  kMapHoverPicture = 0,  // rectangles lit from the hover picture
  kMapParts = 1,         // part pictures with hover parts
  kMapRevealed = 2,      // rectangles of the third picture copied onto the base at once
  kMapFourPictures = 3,  // each area its own normal, hovered, chosen and unavailable picture
  kMapPlain = 4,         // rectangles over the scene, nothing drawn
};

inline constexpr int kMapPartCount = 29;
inline constexpr int kFadeLevels = 16;

struct ClickMapArea {
  int32_t item = 0;      // the block's item (source order) whose branch the area takes
  int32_t source_x = 0;  // types 0 and 2: where the area lies in the hover picture
  int32_t source_y = 0;
  bool slow_fade = false;  // types 0 and 2: fades out over 16 frames, not at once
  int32_t part = 0;        // type 1: the part picture that is the area
  int32_t hover_part = 0;  // type 1: the part shown while hovered, and where
  int32_t hover_x = 0, hover_y = 0;
  std::array<KeptPicture, 4> pictures;  // type 3: normal, hovered, chosen, not available
};

struct ClickMap {
  int32_t type = kMapHoverPicture;
  KeptPicture base, hover, third;
  std::array<KeptPicture, kMapPartCount + 1> parts;  // 1..29; 0 unused
  std::vector<ClickMapArea> areas;
  bool no_base = false;  // no base picture: drawn over the other layers, not as the background
  int32_t transition = 0;
};

struct ChoiceState {
  int32_t area_count = 0;
  std::array<AreaRect, kChoiceSlots> areas{};
  int32_t hovered = 0;  // 0 none, else area + 1
  int32_t chosen = 0;   // area + 1 of the last click
  int32_t flash = 0;    // frames of the flash after a choice still to run
  int32_t flash_style = 0;
  std::array<int32_t, kChoiceSlots> fade{};  // 0..16 per area (click-map types 0 and 2)

  // The menu: per item its text on a transparent plate-sized picture, normal and hovered.
  std::array<KeptPicture, kChoiceSlots> text, text_hovered;

  ClickMap map;
};

}  // namespace zefr
