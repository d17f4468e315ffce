// Manpu effects: small animated pictures that belong to a line-up place (a sweat drop, an anger
// mark, a card that turns over). Each of the five slots holds the frames of the effect that
// was started on it, the byte code compiled from its definition and the values that code
// moves; the frame composer draws them behind or in front of the sprites.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline constexpr int kManpuSlots = 5;
inline constexpr int kManpuFrames = 255;
inline constexpr int kManpuCodeBytes = 1000;
inline constexpr int kManpuSubPictures = 10;
inline constexpr int kManpuVariables = 10;
inline constexpr int kManpuTables = 10;
inline constexpr int kManpuTableValues = 200;
inline constexpr int kManpuSounds = 10;

enum ManpuRunState : int32_t { kManpuIdle = 0, kManpuRunning = 1, kManpuHeld = 2 };

struct ManpuFrame {
  std::string name;  // kept in load-on-demand mode, where the picture comes when shown
  Image image;
  int drawable = -1;
  int width = 0, height = 0;
};

struct ManpuSubPicture {
  int32_t frame = 0;  // 1-based; 0 draws nothing
  int32_t x = 0, y = 0;
  int32_t alpha = 255;
  int32_t zoom = 1000;
  int32_t rotation = 0;
};

struct ManpuTable {
  std::array<int32_t, kManpuTableValues> values{};
  int32_t length = 0;
  int32_t read = 0;
  int32_t loop_back = 0;
};

struct ManpuSlot {
  int32_t state = kManpuIdle;
  int32_t frame = 0;  // 1-based into `frames`; 0 draws nothing
  int32_t x = 0, y = 0;
  int32_t alpha = 255;
  int32_t zoom = 1000;   // per mille
  int32_t rotation = 0;  // 256 units per turn
  int32_t turn_y = 0;    // about the vertical axis
  int32_t turn_x = 0;    // about the horizontal axis
  int32_t distance = 1000;
  int32_t wait = 0;
  int32_t default_wait = 2;
  int32_t layer = 1;  // 0 behind the sprites, 1 in front
  int32_t anchor_x = 0, anchor_y = 0;
  bool corner_placed = false;  // ABS2: sub-pictures by their top-left corner in screen pixels
  bool on_demand = false;      // OFF_MEM: only the frame on show is in memory
  int32_t last_loaded = 0;

  std::vector<ManpuFrame> frames = std::vector<ManpuFrame>(kManpuFrames);
  int32_t frame_count = 0;
  std::array<ManpuSubPicture, kManpuSubPictures> subs{};
  std::array<int32_t, kManpuVariables> vars{};
  std::array<ManpuTable, kManpuTables> tables{};
  std::vector<std::string> sounds;  // "SE:" names, played by number from 1

  std::array<uint8_t, kManpuCodeBytes> code{};
  int32_t write = 0;                    // while compiling
  int32_t run = 0;                      // while running
  std::array<int32_t, 2> loop_count{};  // "[" and "{"
  std::array<int32_t, 2> loop_start{};  // recorded by the compiler for "]" and "}"

  std::string name_in_use;  // a start with the same name changes nothing
  std::string current;      // the definition last started (saved with the game)
  std::string base;         // the last one that was not a continuation (saved with the game)
  std::string chain;        // started on this slot when this one is released
};

struct ManpuState {
  std::array<ManpuSlot, kManpuSlots> slots;
  int32_t extra_x = 0, extra_y = 0;  // added to every main frame while the battle shows one
  bool shaking = false;              // an effect started the endless background shake
  bool table_read = false;           // `table` holds the definitions (read once per game)
  std::vector<std::string> table;
};

}  // namespace zefr
