// The read-text check: whether the current line was read before decides its colour, and
// whether skipping may go on over it.
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// Read text uses system value kSvReadTextColour only when global kGsReadTextColouring is on;
// otherwise kSvTextColours.
int32_t colour_for(const Engine& e, bool was_read) {
  const bool coloured = was_read && e.vars.g[kGsReadTextColouring] != 0;
  return e.vars.s[coloured ? kSvReadTextColour : kSvTextColours];
}

}  // namespace

int32_t read_text_colour(Engine& engine, int slot) {
  Vars& v = engine.vars;
  ScriptRun& run = engine.run;
  const int64_t index = int64_t(engine.slots.text_base) + run.current_line[size_t(slot)];
  // A negative text_base turns tracking off: the line counts as read, gets the normal colour, and
  // the skip state and bits stay unchanged.
  if (engine.slots.text_base < 0) {
    v.s[kSvLineRead] = 1;
    return colour_for(engine, false);
  }
  const bool was_read = test_bit(run.read_text, size_t(index));
  // Control skipping marks the line unread and leaves the skip state alone, so holding Control
  // skips read and unread text alike.
  if (engine.modes.control_skip != 0) {
    v.s[kSvLineRead] = 0;
  } else {
    const int32_t before = v.s[kSvLineRead];
    v.s[kSvLineRead] = was_read ? 1 : 0;
    const int32_t rule = v.g[kGsSkipRule];
    // Rule 1 resumes the chosen skip on read text. Rules 0 and 1 stop skipping on unread text.
    // Rule 2 leaves skipping as it is.
    if (was_read && rule == 1) {
      engine.modes.skip_mode = engine.modes.skip_chosen;
      v.s[kSvSkipActive] = engine.modes.skip_chosen;
    } else if (!was_read && rule < 2) {
      engine.modes.skip_mode = 0;
      v.s[kSvSkipActive] = 0;
    }
    if (v.s[kSvLineRead] != before) target::refresh_button_bar(engine);
  }
  // The bit is set after the test, so the first visit reports unread and every later visit read.
  set_bit(run.read_text, size_t(index), true);
  return colour_for(engine, was_read);
}

}  // namespace zefr
