// Line kinds: text, speakers, waits, statements, labels and the records that only pass.
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "state/game_params.h"

namespace zefr::op {
namespace {

// Bytes of text the auto-mode wait of a page mark or CLICK counts.
constexpr int kClickWaitBytes = 20;

}  // namespace

int nothing(Step& s) {
  return common_ending(s);
}

int text(Step& s) {
  Engine& e = s.engine;
  std::string line = target::substitute_names(e, s.text());
  if (e.modes.scene == kSceneStaffRoll) {
    target::staff_roll_line(e, line);
    s.slot.position = s.wp;
    return kStepStop;
  }
  e.run.message = line;
  s.slot.position = s.wp;
  const int colour = read_text_colour(e, s.slot_index);
  if (e.modes.skip_mode != 0) ++e.modes.extra_steps;
  target::message_line(e, e.run.message, colour);
  return common_ending(s);
}

int comment(Step& s) {
  s.u16();
  ++s.engine.modes.extra_steps;
  return common_ending(s);
}

int empty_line(Step& s) {
  if (s.engine.modes.scene == kSceneStaffRoll) target::staff_roll_line(s.engine, {});
  return common_ending(s);
}

int click_wait(Step& s) {
  Engine& e = s.engine;
  if (e.params.param[kParamTextWaitMode] != 0) target::auto_wait_from_gathered(e);
  e.modes.wait_kind = kWaitPage;
  s.slot.position = s.wp;
  return kStepStop;
}

int page_mark(Step& s) {
  s.engine.modes.wait_kind = kWaitClick;
  target::auto_wait(s.engine, kClickWaitBytes);
  s.slot.position = s.wp;
  return kStepStop;
}

int statement(Step& s) {
  s.evaluate(EvalMode::Statement);
  return common_ending(s);
}

// The index is not needed to run; one outside the label table means the record lies.
int label(Step& s) {
  const uint8_t index = s.u8();
  if (index >= s.slot.label_names.size()) s.fail("label index outside the label table");
  return common_ending(s);
}

int speaker_number(Step& s) {
  Engine& e = s.engine;
  const uint8_t n = s.u8();
  // Player names 0..3 are the hero names of the parameter texts.
  const std::string name = n < 4 ? e.params.param_text[kParamHeroName1 + n] : std::string();
  e.run.speaker = name;
  target::speaker_name(e, name, read_text_colour(e, s.slot_index));
  return common_ending(s);
}

int speaker_name(Step& s) {
  Engine& e = s.engine;
  e.run.speaker = target::substitute_names(e, s.text());
  target::speaker_name(e, e.run.speaker, read_text_colour(e, s.slot_index));
  return common_ending(s);
}

int bad_command(Step& s) {
  s.u16();
  return common_ending(s);
}

}  // namespace zefr::op
