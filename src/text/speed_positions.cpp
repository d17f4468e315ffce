/*
 * Reads speed positions from the system definition lines and turns speed settings into speeds. A
 * line's fields are the key, then count, default position, button width and height, then an x, y,
 * speed triple for each position.
 */
#include "text/speed_positions.h"

#include <algorithm>

#include "script/fields.h"

namespace zefr {

SpeedPositions speed_positions(const Engine& e, std::string_view key) {
  SpeedPositions p;
  // Each line with the key writes the fields again, so the last such line sets the count and
  // sizes.
  for (const std::string& line : e.system_menus.system_lines) {
    if (field(line, 0) != key) continue;
    // Clamping the count to 0..kSpeedPositions keeps the triples within `at`.
    p.count = std::clamp(field_number(line, 1), 0, kSpeedPositions);
    p.default_position = field_number(line, 2);
    p.width = field_number(line, 3);
    p.height = field_number(line, 4);
    for (int k = 0; k < p.count; ++k)
      p.at[size_t(k)] = {field_number(line, 5 + 3 * k), field_number(line, 6 + 3 * k),
                         field_number(line, 7 + 3 * k)};
  }
  return p;
}

int32_t speed_from_setting(const Engine& e, std::string_view key, int32_t setting) {
  const SpeedPositions p = speed_positions(e, key);
  if (p.count == 0) return std::clamp(setting, 0, 255);
  // The setting indexes a position. With count 3, a setting of 7 takes position 2 and -1 takes
  // position 0.
  return std::clamp(p.at[size_t(std::clamp(setting, 0, p.count - 1))].speed, 0, 255);
}

int player_text_speed(const Engine& e) {
  constexpr int kTextSpeed = 58, kInstantText = 61, kTextSpeedSlider = 81;
  const LayoutRect& slider = e.params.rect[kTextSpeedSlider];
  // The slider rectangle counts only when it is valid and has a positive size.
  const bool has_slider = slider.valid && slider.width() > 0 && slider.height() > 0;
  // Instant text gives 255 only when the configuration has neither a slider nor TEXT_SPD
  // positions.
  if (!has_slider && speed_positions(e, "TEXT_SPD").count == 0 && e.vars.g[kInstantText] != 0)
    return 255;
  return speed_from_setting(e, "TEXT_SPD", e.vars.g[kTextSpeed]);
}

}  // namespace zefr
