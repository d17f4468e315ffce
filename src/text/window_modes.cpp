#include "text/window_modes.h"

#include "text/speed_positions.h"
#include "text/window_params.h"
#include "text/window_values.h"

namespace zefr {

using namespace winval;

namespace {

void set_skip(Engine& e, bool on) {
  e.modes.skip_mode = on ? 1 : 0;
  sv(e, kSkipActive) = e.modes.skip_mode;
}

}  // namespace

bool toggle_skip(Engine& e) {
  Modes& m = e.modes;
  m.auto_mode = 0;
  const bool was_on = m.skip_mode != 0;
  const int32_t rule = gv(e, kSkipRule);
  if (rule >= 2 || sv(e, kLineRead) != 0) {
    set_skip(e, !was_on);
    m.skip_chosen = m.skip_mode;
  } else if (rule == 1) {
    m.skip_chosen = m.skip_chosen != 0 ? 0 : 1;
  } else {
    set_skip(e, false);
    m.skip_chosen = 0;
  }
  return !was_on && m.skip_mode != 0;
}

// The setting is a speed, or the index of an AUTO_SPD position whose speed it stands for. The
// table rule takes its levels from the system definitions; until they give one, the inverted
// rule stands in.
int auto_level(const Engine& e) {
  const int32_t speed = speed_from_setting(e, "AUTO_SPD", gv(e, kAutoSpeed));
  if (window_params(e.params).auto_level == AutoLevelSource::Direct) return speed / 16 + 1;
  return (255 - speed) / 16 + 1;
}

bool toggle_auto(Engine& e) {
  Modes& m = e.modes;
  const bool starting = m.auto_mode == 0;
  m.auto_mode = starting ? auto_level(e) : 0;
  set_skip(e, false);
  m.skip_chosen = 0;
  return starting && (m.wait_kind == kWaitPage || m.wait_kind == kWaitClick);
}

}  // namespace zefr
