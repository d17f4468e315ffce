#include "system/config_screen/config_layout.h"

#include <algorithm>

#include "script/fields.h"
#include "state/game_params.h"
#include "system/config_screen/config_screen.h"
#include "text/speed_positions.h"

namespace zefr {

namespace config {
namespace {

constexpr int kFilterSliders = 100, kFilterSlidersEnd = 132;

// CFG_OM:first,count,a,b,c lines covering control `n`; `each` sees the option fields' line.
template <typename Each>
void options_of(const Engine& e, int n, Each each) {
  for (const std::string& line : e.system_menus.system_lines) {
    if (field(line, 0) != "CFG_OM") continue;
    const int first = field_number(line, 1), count = field_number(line, 2);
    if (n < 0 || (n >= first && n < first + count)) each(line);
  }
}

}  // namespace

StepButtons step_buttons(const Engine& e, int n) {
  const auto& f = e.params.configuration_slider_fields;
  const size_t set = n >= kFilterSliders && n < kFilterSlidersEnd ? 3 : 0;
  return {f[set], f[set + 1], f[set + 2]};
}

LayoutRect minus_button(const LayoutRect& s, StepButtons b) {
  return {s.left + b.minus_x, s.top, s.left + b.minus_x + b.size, s.top + b.size, b.size > 0, 0};
}

LayoutRect plus_button(const LayoutRect& s, StepButtons b) {
  return {s.left + b.plus_x, s.top, s.left + b.plus_x + b.size, s.top + b.size, b.size > 0, 0};
}

bool lights_under_pointer(const Engine& e, int n) {
  bool lights = true;
  options_of(e, n, [&](const std::string& line) { lights = field_number(line, 3) == 0; });
  return lights;
}

bool asks_for_marks(const Engine& e) {
  bool marks = false;
  options_of(e, -1, [&](const std::string& line) {
    marks = marks || field_number(line, 4) != 0 || field_number(line, 5) != 0;
  });
  return marks;
}

}  // namespace config

void place_config_controls(Engine& e) {
  constexpr struct {
    std::string_view key;
    int first_control;
    int default_param;
  } kPositions[] = {{"TEXT_SPD", 90, kParamDefaultTextSpeed},
                    {"AUTO_SPD", 95, kParamDefaultAutoSpeed}};
  for (const auto& row : kPositions) {
    const SpeedPositions p = speed_positions(e, row.key);
    if (p.count == 0) continue;
    for (int k = 0; k < p.count; ++k) {
      const auto& at = p.at[size_t(k)];
      e.params.rect[size_t(row.first_control + k)] = {at.x, at.y, at.x + p.width, at.y + p.height,
                                                      true, 0};
    }
    // The default position stands in for the parameter file's default speed.
    e.params.param[size_t(row.default_param)] = std::clamp(p.default_position, 0, p.count - 1);
  }
}

}  // namespace zefr
