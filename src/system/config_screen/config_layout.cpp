#include "system/config_screen/config_layout.h"

#include <algorithm>

#include "script/fields.h"
#include "state/game_params.h"
#include "system/config_screen/config_screen.h"
#include "text/speed_positions.h"

namespace zefr {

namespace {
constexpr int kFilterSliders = 100, kFilterSlidersEnd = 132;
}  // namespace

namespace config {
namespace {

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

bool single_toggle(const Engine& e, int n) {
  const bool pair = (n >= 164 && n <= 227) || (n >= 250 && n <= 269);
  if (!pair || n % 2 != 0 || n + 1 >= int(e.params.rect.size())) return false;
  const LayoutRect& on = e.params.rect[size_t(n + 1)];
  return !(on.valid && on.width() > 0 && on.height() > 0);
}

void copy_to_following_filters(Engine& e, int control) {
  constexpr int kVolumes = 10, kSwitches = 45;
  int filter = -1;
  if (control >= kFilterSliders && control < kFilterSlidersEnd) filter = control - kFilterSliders;
  if (control >= 164 && control <= 227) filter = (control - 164) / 2;
  if (filter < 0) return;
  auto& g = e.vars.g;
  const auto on = uint32_t(g[kSwitches]) >> filter & 1u;
  const auto& follows = e.sound.voice_table.shares_with;
  for (size_t k = 0; k < follows.size(); ++k) {
    if (follows[k] != filter + 1) continue;
    g[kVolumes + k] = g[size_t(kVolumes + filter)];
    g[kSwitches] = int32_t((uint32_t(g[kSwitches]) & ~(1u << k)) | on << k);
  }
}

std::string filter_test_voice(const Engine& e, int n) {
  const auto& names = e.sound.voice_table.character_keys;
  if (n < 0 || n >= int(names.size()) || names[size_t(n)].empty()) return {};
  return names[size_t(n)] + "_TEST";
}

std::string voice_test_name(const Engine& e) {
  std::string name = filter_test_voice(e, 0);
  return name.empty() ? "CV_TEST" : name;
}

std::string volume_test_name(const Engine& e, std::string_view key, std::string_view fallback) {
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == key && !field(line, 3).empty()) return std::string(field(line, 3));
  return std::string(fallback);
}

bool several_test_voices(const Engine& e) {
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == "VOL_TEST_CV" && !field(line, 4).empty()) return true;
  return false;
}

}  // namespace config

namespace {

constexpr int kFilters = 32;
constexpr int kFilterSwitches = 164, kFilterTests = 132;

LayoutRect box(int x, int y, int w, int h) {
  return {x, y, x + w, y + h, w > 0 && h > 0, 0};
}

// FLTnn:name,x,y,volume places filter nn's switch pair, volume slider and test button at
// (x, y) plus the offsets of FILTER_BUTTON (w, h, off x, off y, on x, on y), FILTER_VOLUME and
// FILTER_TEST (w, h, x, y). A filter at x = -1 follows another and has no controls; on offsets
// equal to the off offsets make the pair one toggle button.
void place_filters(Engine& e) {
  std::string_view button, volume, test;
  for (const std::string& line : e.system_menus.system_lines) {
    const std::string_view key = field(line, 0);
    if (key == "FILTER_BUTTON") button = line;
    if (key == "FILTER_VOLUME") volume = line;
    if (key == "FILTER_TEST") test = line;
  }
  auto at = [](std::string_view line, int x, int y, int first) {
    return box(x + field_number(line, first), y + field_number(line, first + 1),
               field_number(line, 1), field_number(line, 2));
  };
  for (const std::string& line : e.system_menus.system_lines) {
    const std::string_view key = field(line, 0);
    if (key.size() != 5 || !key.starts_with("FLT") || key[3] < '0' || key[3] > '9' ||
        key[4] < '0' || key[4] > '9')
      continue;
    const int n = (key[3] - '0') * 10 + (key[4] - '0');
    const int x = field_number(line, 2), y = field_number(line, 3);
    if (n >= kFilters || x == -1) continue;
    auto& rect = e.params.rect;
    rect[size_t(kFilterSwitches + 2 * n)] = at(button, x, y, 3);
    const bool one_button = field_number(button, 5) == field_number(button, 3) &&
                            field_number(button, 6) == field_number(button, 4);
    if (!one_button) rect[size_t(kFilterSwitches + 2 * n + 1)] = at(button, x, y, 5);
    rect[size_t(kFilterSliders + n)] = at(volume, x, y, 3);
    rect[size_t(kFilterTests + n)] = at(test, x, y, 3);
  }
}

}  // namespace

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
      e.params.rect[size_t(row.first_control + k)] = box(at.x, at.y, p.width, p.height);
    }
    // The default position stands in for the parameter file's default speed.
    e.params.param[size_t(row.default_param)] = std::clamp(p.default_position, 0, p.count - 1);
  }
  place_filters(e);
}

}  // namespace zefr
