/*
 * Maps each numbered configuration control to a row of a fixed range table and reads or changes
 * the player settings in v.g from that row. control_range finds the row; apply_control,
 * slider_setting and control_lit each work out the target G index from n's offset within its row,
 * and for radios, bits and pairs also the value or bit. Numbers outside every row, such as
 * 276..279, give null, -1 or false. slider_value turns a pointer position into 0..255 without
 * using the table.
 */
#include "system/config_screen/config_controls.h"

#include <algorithm>

namespace zefr::config {
namespace {

// The amount a kStep control moves its setting, in the direction of the row's step sign.
constexpr int kStepSize = 16;

// Every control number with a fixed meaning, in number order.
constexpr Range kRanges[] = {
    {0, 2, Kind::kDisplay, 0, 0, 1, kLockout},
    {3, 4, Kind::kRadio, 61, 2},
    {5, 6, Kind::kRadio, 62, 2},
    {7, 8, Kind::kRadio, 63, 2},
    {9, 10, Kind::kRadio, 64, 2},
    {11, 13, Kind::kRadio, 65, 3},
    {14, 18, Kind::kRadio, 66, 5},
    {19, 22, Kind::kToggle, 95, 0, 1, kSoundLevels, Lit::kSoundField},
    {23, 27, Kind::kSlider, 90, 0, 1, kSoundLevels},
    {28, 28, Kind::kAction, kActVoiceTest},
    {29, 29, Kind::kSlider, 67, 0, 1, kWindowOpacity},
    {30, 30, Kind::kAction, kActFontChooser},
    {31, 31, Kind::kToggle, 68},
    {32, 47, Kind::kBit, 70, 0, 1, kNothing, Lit::kClear},
    {48, 63, Kind::kRadio, 86, 4},
    {64, 70, Kind::kAction, kActApply},
    {71, 71, Kind::kSlider, 69},
    {72, 72, Kind::kToggle, 59, 0, 1, kNothing, Lit::kClear},
    {73, 80, Kind::kRadio, 54, 2},
    {81, 81, Kind::kSlider, 58},
    {82, 82, Kind::kAction, kActTextSample},
    {83, 83, Kind::kToggle, 49, 0, 1, kWindowColour},
    {84, 86, Kind::kSlider, 48, 0, -1, kWindowColour},
    {87, 88, Kind::kAction, kActEffectTest},
    {89, 89, Kind::kAction, kActVoicePage},
    {90, 94, Kind::kRadio, 58, 5},
    {95, 99, Kind::kRadio, 69, 5},
    {100, 131, Kind::kSlider, 10, 0, 1, kSoundLevels},
    {132, 163, Kind::kAction, kActFilterTest},
    {164, 227, Kind::kPair, 45, 0, 1, kSoundLevels},
    {228, 229, Kind::kRadio, 60, 2},
    {230, 230, Kind::kToggle, 53, 0, 1, kSoundLevels, Lit::kSoundField},
    {231, 232, Kind::kRadio, 82, 2},
    {233, 236, Kind::kRadio, 52, 4},
    {237, 237, Kind::kAction, kActOpaqueOff},
    {238, 239, Kind::kSlider, 43},
    {240, 249, Kind::kSlider, 71, 0, 1, kSoundLevels},
    {250, 269, Kind::kPair, 81, 0, 1, kSoundLevels},
    {270, 274, Kind::kAction, kActSoundTests},
    {275, 275, Kind::kAction, kActPreset},
    {280, 289, Kind::kStep, 71, 0, 1, kSoundLevels},
    {290, 299, Kind::kStep, 71, 0, -1, kSoundLevels},
};

// For kStep rows the step field only gives a direction, so the offset ignores it: controls 280 and
// 290 both reach G[71]. Other rows scale by step, so a step of -1 runs backwards: control 86 in
// the 84..86 row at 48 reaches G[46].
int32_t& setting(Vars& v, const Range& r, int n) {
  const int offset = r.kind == Kind::kStep ? n - r.first : r.step * (n - r.first);
  return v.g[size_t(r.setting + offset)];
}

}  // namespace

// The first row holding n wins; no two rows overlap.
const Range* control_range(int n) {
  for (const Range& r : kRanges)
    if (n >= r.first && n <= r.last) return &r;
  return nullptr;
}

// With x1 = 0, x2 = 100 and knob 10, x below 5 gives 0 and x from 95 gives 255. x = 50 gives 45 *
// 255 / 90 = 127. A span of zero or less gives 0 between the edges.
int slider_value(int x, int x1, int x2, int knob) {
  if (x < x1 + knob / 2) return 0;
  // Without a knob the last pixel still reaches the top.
  if (x >= x2 - std::max(knob / 2, 1)) return 255;
  const int span = x2 - x1 - knob;
  return span > 0 ? std::clamp((x - x1 - knob / 2) * 255 / span, 0, 255) : 0;
}

int apply_control(Vars& v, int n) {
  const Range* r = control_range(n);
  if (r == nullptr) return -1;
  const int i = n - r->first;
  switch (r->kind) {
    case Kind::kRadio:
      // Group 4 at setting 86: control 53 has i = 5, so G[87] takes the value 1.
      v.g[size_t(r->setting + i / r->group)] = i % r->group;
      return -1;
    case Kind::kToggle: {
      int32_t& g = setting(v, *r, n);
      g = g != 0 ? 0 : 1;
      return -1;
    }
    case Kind::kBit:
      // Toggles bit i of the row's single setting; in the 32..47 row i runs 0..15.
      v.g[size_t(r->setting)] ^= int32_t(1u << i);
      return -1;
    case Kind::kPair: {
      const auto bit = int32_t(1u << (i / 2));
      int32_t& g = v.g[size_t(r->setting)];
      // Control 167 has i = 3, which is odd, so it sets bit 1 of G[45]; control 166 clears that
      // bit.
      g = i % 2 != 0 ? g | bit : g & ~bit;
      return -1;
    }
    case Kind::kStep: {
      int32_t& g = setting(v, *r, n);
      // The 280..289 row adds 16 and the 290..299 row subtracts 16, each clamped to 0..255.
      g = std::clamp(g + r->step * kStepSize, 0, 255);
      return -1;
    }
    case Kind::kDisplay:
      // Controls 0..2 return modes 0..2 and leave the settings as they are.
      return i;
    // Sliders and actions return -1 and change nothing here.
    default:
      return -1;
  }
}

int slider_setting(const Vars& v, int n) {
  const Range* r = control_range(n);
  if (r == nullptr || r->kind != Kind::kSlider) return -1;
  return v.g[size_t(r->setting + r->step * (n - r->first))];
}

bool control_lit(const Vars& v, int n, int display_mode, int sound_field) {
  const Range* r = control_range(n);
  if (r == nullptr) return false;
  const int i = n - r->first;
  // kSet rows show lit when the value is non-zero, kClear rows when it is zero, and kSoundField
  // rows when it equals sound_field.
  auto switch_lit = [&](int32_t value) {
    switch (r->lit) {
      case Lit::kClear:
        return value == 0;
      case Lit::kSoundField:
        return value == sound_field;
      default:
        return value != 0;
    }
  };
  switch (r->kind) {
    case Kind::kRadio:
      return v.g[size_t(r->setting + i / r->group)] == i % r->group;
    case Kind::kToggle:
      return switch_lit(v.g[size_t(r->setting + i)]);
    case Kind::kBit:
      return switch_lit(v.g[size_t(r->setting)] & int32_t(1u << i));
    case Kind::kPair:
      // The even control of a pair shows lit while its bit is clear and the odd one while the bit
      // is set, matching what apply_control does.
      return ((v.g[size_t(r->setting)] >> (i / 2)) & 1) == i % 2;
    case Kind::kDisplay:
      return display_mode == i;
    default:
      return false;
  }
}

}  // namespace zefr::config
