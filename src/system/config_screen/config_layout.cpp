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
    if (n >= first && n < first + count) each(line);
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

ControlMarks control_marks(const Engine& e, int n) {
  ControlMarks marks;
  options_of(e, n, [&](const std::string& line) {
    marks = {field_number(line, 4), field_number(line, 5)};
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

namespace {

int32_t system_value(const Engine& e, std::string_view key, int32_t otherwise) {
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == key) return field_number(line, 1);
  return otherwise;
}

}  // namespace

int32_t volume_bar_step(const Engine& e) {
  return std::max(system_value(e, "VOLUME_KNOB", 0), 0);
}

int32_t volume_bar_width(int32_t value, int32_t width, int32_t step) {
  if (step <= 0 || value <= 0 || width <= 0) return 0;
  return std::max(step * (value * width / 256 / step), 1);
}

int32_t text_sample_style(const Engine& e) {
  return system_value(e, "TW_SAMPLE_TYPE", -1);
}

std::vector<std::string> test_voices(const Engine& e) {
  constexpr int kNames = 10;  // the name and up to nine more
  std::vector<std::string> names;
  for (const std::string& line : e.system_menus.system_lines) {
    if (field(line, 0) != "VOL_TEST_CV") continue;
    names.clear();
    for (int i = 3; i < 3 + kNames; ++i)
      if (const std::string_view name = field(line, i); !name.empty()) names.emplace_back(name);
  }
  return names;
}

int32_t channel_maximum(const Engine& e, int n) {
  int32_t maximum = -1;
  if (e.params.sound_layout == 0) return maximum;
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == "VOL_SET" && field_number(line, 1) == n) {
      maximum = field_number(line, 4);
      maximum = maximum == 0 ? 255 : std::clamp(maximum, 0, 255);
    }
  return maximum;
}

}  // namespace config

namespace {

constexpr int kFilters = 32;
constexpr int kFilterSwitches = 164, kFilterTests = 132;

LayoutRect box(int x, int y, int w, int h) {
  return {x, y, x + w, y + h, w > 0 && h > 0, 0};
}

// The line of `key`, empty when the system definitions do not give it.
std::string_view system_line(const Engine& e, std::string_view key) {
  std::string_view found;
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == key) found = line;
  return found;
}

// FLTnn:name,x,y,volume places filter nn's switch pair, volume slider and test button at
// (x, y) plus the offsets of FILTER_BUTTON (w, h, off x, off y, on x, on y), FILTER_VOLUME and
// FILTER_TEST (w, h, x, y). A filter at x = -1 follows another and has no controls; on offsets
// equal to the off offsets make the pair one toggle button.
void place_filters(Engine& e) {
  const std::string_view button = system_line(e, "FILTER_BUTTON"),
                         volume = system_line(e, "FILTER_VOLUME"),
                         test = system_line(e, "FILTER_TEST");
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

// A box `size` (a "KEY:w,h" line) big at (x, y).
LayoutRect sized_box(int x, int y, std::string_view size) {
  return box(x, y, field_number(size, 1), field_number(size, 2));
}

// The sound channels' controls, with the per-class sound layout only. VOL_SET:n,x,y,max then
// three offsets from (x, y): channel n's volume bar 240 + n (VOL_BAR_SIZE) and its mute pair,
// 250 + 2n off and 251 + 2n on (VOL_MUTE_SIZE; one toggle when the on offsets equal the off
// ones); its step buttons 280 + n and 290 + n (VOL_BTN_SIZE) sit at (x, y) plus VOL_BTN+ and
// VOL_BTN-. VOL_TEST_CV, _SE, _LPSE, _SYS and _BGCV:x,y place the tests 270..274
// (VOL_TEST_SIZE).
void place_sound_channels(Engine& e) {
  if (e.params.sound_layout == 0) return;
  const std::string_view bar = system_line(e, "VOL_BAR_SIZE"),
                         mute = system_line(e, "VOL_MUTE_SIZE"),
                         step = system_line(e, "VOL_BTN_SIZE"), plus = system_line(e, "VOL_BTN+"),
                         minus = system_line(e, "VOL_BTN-");
  auto& rect = e.params.rect;
  for (const std::string& line : e.system_menus.system_lines) {
    const int n = field_number(line, 1);
    if (field(line, 0) != "VOL_SET" || n < 0 || n >= kVolumeSlots) continue;
    const int x = field_number(line, 2), y = field_number(line, 3);
    auto at = [&](std::string_view size, std::string_view offsets, int first) {
      return sized_box(x + field_number(offsets, first), y + field_number(offsets, first + 1),
                       size);
    };
    rect[size_t(240 + n)] = at(bar, line, 5);
    rect[size_t(250 + 2 * n)] = at(mute, line, 7);
    const bool one_button = field_number(line, 9) == field_number(line, 7) &&
                            field_number(line, 10) == field_number(line, 8);
    if (!one_button) rect[size_t(251 + 2 * n)] = at(mute, line, 9);
    rect[size_t(280 + n)] = at(step, plus, 1);
    rect[size_t(290 + n)] = at(step, minus, 1);
  }
  constexpr std::string_view kTests[] = {"VOL_TEST_CV", "VOL_TEST_SE", "VOL_TEST_LPSE",
                                         "VOL_TEST_SYS", "VOL_TEST_BGCV"};
  const std::string_view test_size = system_line(e, "VOL_TEST_SIZE");
  for (size_t i = 0; i < std::size(kTests); ++i)
    if (const std::string_view line = system_line(e, kTests[i]); !line.empty())
      rect[270 + i] = sized_box(field_number(line, 1), field_number(line, 2), test_size);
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
  place_sound_channels(e);
  // FILTER_PAGE: the switch between the main page and the voice page, on both.
  if (const std::string_view line = system_line(e, "FILTER_PAGE"); !line.empty()) {
    const int x1 = field_number(line, 1), y1 = field_number(line, 2);
    e.params.rect[89] = box(x1, y1, field_number(line, 3) - x1, field_number(line, 4) - y1);
  }
}

}  // namespace zefr
