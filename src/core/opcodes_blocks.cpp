// Blocks and conditions: IF, LOOP, `{`, `}`, ELSE, BREAK and running into the next item of
// a choice block.
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "state/system_values.h"

namespace zefr::op {
namespace {

enum BlockKind : uint8_t { kLoopBlock = 2 };

// The choice table of the innermost open block.
ChoiceTable& current_choices(Step& s) {
  const int32_t depth = s.engine.run.block_depth;
  if (depth < 0 || depth >= kBlockDepths) {
    s.fail("block depth outside the choice tables");
    return s.engine.run.choices[0];
  }
  return s.engine.run.choices[size_t(depth)];
}

}  // namespace

// A false condition skips the next record, or the whole block when the next record is `{`.
int condition(Step& s) {
  const bool verdict = s.evaluate(EvalMode::Condition);
  s.engine.run.condition = verdict ? kRunNext : kSkipNext;
  return common_ending(s);
}

int block_open(Step& s) {
  ScriptRun& run = s.engine.run;
  s.u8();  // kind
  const uint16_t after_block = s.u16();
  if (run.condition == kSkipNext) {
    s.jump(after_block);
    run.condition = kBlockSkipped;
  } else if (run.block_depth + 1 >= kBlockDepths) {
    s.fail("blocks nested deeper than the block tables");
  } else {
    ++run.block_depth;
  }
  return common_ending(s);
}

int block_close(Step& s) {
  Engine& e = s.engine;
  const uint8_t kind = s.u8();
  const uint16_t target = s.u16();
  if (e.run.block_depth < 1) {
    report_script_error(e, "ブロックネストエラー。停止します。");
    stop_script_scene(e);
    return kStepStop;
  }
  e.vars.s[kSvBlockDepth] = --e.run.block_depth;
  if (kind == kLoopBlock) s.jump(target);  // back to the LOOP record: test it again
  return common_ending(s);
}

// An ELSE block runs exactly when the block before it was skipped by a false condition.
int else_block(Step& s) {
  ScriptRun& run = s.engine.run;
  run.condition = run.condition == kBlockSkipped ? kRunNext : kSkipNext;
  return common_ending(s);
}

// A branch that runs into the next item leaves through the block's `}`.
int choice_item(Step& s) {
  s.jump(current_choices(s).end_position);
  return common_ending(s);
}

int break_block(Step& s) {
  s.jump(current_choices(s).end_position);
  return common_ending(s);
}

}  // namespace zefr::op
