// The text-speed and auto-speed positions the system definitions may give (TEXT_SPD,
// AUTO_SPD): a few fixed speeds the player picks by position, each with its button on the
// configuration screen. With positions, the speed setting (G58 or G69) holds the position's
// index, and the speed is that position's value.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/engine.h"

namespace zefr {

inline constexpr int kSpeedPositions = 5;

struct SpeedPositions {
  int32_t count = 0;  // 0: no positions, the setting is the speed itself
  int32_t default_position = 0;
  int32_t width = 0, height = 0;  // each position's button
  struct Position {
    int32_t x = 0, y = 0, speed = 0;
  };
  std::array<Position, kSpeedPositions> at{};
};

// The positions of `key` ("TEXT_SPD" or "AUTO_SPD") in the system definitions; a count above
// five keeps five.
SpeedPositions speed_positions(const Engine& engine, std::string_view key);

// The speed a setting gives: the value of its position when the key defines positions (an
// index outside them takes the nearest), else the setting itself, 0..255.
int32_t speed_from_setting(const Engine& engine, std::string_view key, int32_t setting);

// The speed the text reveals at for the player: G58 through its positions; in a game whose
// configuration offers no text speed (neither a slider nor positions), instant text (G61) shows
// every page at once and otherwise G58 stands.
int player_text_speed(const Engine& engine);

}  // namespace zefr
