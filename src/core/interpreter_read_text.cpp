// The read-text check: whether the current line was read before decides its colour, and
// whether skipping may go on over it.
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/interpreter_system_values.h"

namespace zefr {
namespace {

int32_t colour_for(const Engine& e, bool was_read) {
  const bool coloured = was_read && e.vars.g[setting::kReadTextColouring] != 0;
  return e.vars.s[coloured ? sysval::kReadTextColour : sysval::kTextColour];
}

}  // namespace

int32_t read_text_colour(Engine& engine, int slot) {
  Vars& v = engine.vars;
  ScriptRun& run = engine.run;
  const int64_t index = int64_t(engine.slots.text_base) + run.current_line[size_t(slot)];
  if (engine.slots.text_base < 0) {
    v.s[sysval::kLineRead] = 1;
    return colour_for(engine, false);
  }
  const bool was_read = test_bit(run.read_text, size_t(index));
  if (engine.modes.control_skip != 0) {
    v.s[sysval::kLineRead] = 0;
  } else {
    const int32_t before = v.s[sysval::kLineRead];
    v.s[sysval::kLineRead] = was_read ? 1 : 0;
    const int32_t rule = v.g[setting::kSkipRule];
    if (was_read && rule == 1) {
      engine.modes.skip_mode = engine.modes.skip_chosen;
      v.s[sysval::kSkipActive] = engine.modes.skip_chosen;
    } else if (!was_read && rule < 2) {
      engine.modes.skip_mode = 0;
      v.s[sysval::kSkipActive] = 0;
    }
    if (v.s[sysval::kLineRead] != before) target::refresh_button_bar(engine);
  }
  set_bit(run.read_text, size_t(index), true);
  return colour_for(engine, was_read);
}

}  // namespace zefr
