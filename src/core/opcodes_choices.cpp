// Choice blocks: SELECT, CLICKMAP, SWITCH and CJMP. The block is entered here (its `{` record
// never runs); the items are read in source order, their conditions decide which are shown,
// and then a preselection, a SWITCH match or the player's choice picks the branch. While the
// menu or map waits for the player the scene is theirs, so nothing runs until it sets the
// chosen branch as the slot's position.
//
//   SELECT   33  ref preselection, count c, c item positions, end position
//   CLICKMAP 34  str map name,     count c, c item positions, end position
//   SWITCH   42                    count c, c item positions, end position
//   CJMP     52  ref selector,     count c, c item positions, end position
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "script/sjis.h"
#include "state/system_values.h"

namespace zefr::op {
namespace {

enum ChoiceOp : uint8_t { kSelect = 33, kClickMap = 34, kSwitch = 42, kCjmp = 52 };

struct Item {
  uint32_t after_record = 0;  // the first record of its branch
  bool shown = false;
};

// Reads the item record at `position` into the choice table; the working position ends
// after its condition.
Item read_item(Step& s, uint32_t position, size_t k, ChoiceTable& table, bool& matched,
               int& match) {
  ScriptRun& run = s.engine.run;
  const std::optional<LineRecord> record = record_at(s.code(), position);
  if (!record || record->opcode() != uint8_t(LineOp::kChoiceItem)) {
    s.fail("choice item position does not hold an item");
    return {};
  }
  s.wp = position + 4;
  const std::string text = s.text();
  run.item_visible[k] = 1;
  bool shown = true;
  if (s.wp < s.code().size() && s.code()[s.wp] == uint8_t(Token::kEnd)) {
    ++s.wp;  // no condition
  } else {
    shown = s.evaluate(EvalMode::Condition);
  }
  if (!shown) {
    run.item_visible[k] = 0;
  } else if (s.opcode == kSwitch && !matched) {
    matched = true;
    match = int(k);
  }
  if (shown && sjis::to_upper(text) == "CANCEL") {
    run.item_visible[k] = 0;
    run.cancel_position = s.wp;
  } else if (shown) {
    const size_t row = size_t(table.shown++);
    table.text[row] = text;
    table.position[row] = s.wp;
  }
  return {record->next, shown};
}

}  // namespace

int choice_block(Step& s) {
  Engine& e = s.engine;
  ScriptRun& run = e.run;
  target::name_plate_until_message(e);
  run.cancel_position = 0;
  if (run.block_depth + 1 >= kBlockDepths) {
    s.fail("choice block nested deeper than the block tables");
    return kStepStop;
  }
  e.vars.s[kSvBlockDepth] = ++run.block_depth;
  ChoiceTable& table = run.choices[size_t(run.block_depth)];
  table = ChoiceTable{};

  int32_t preselection = 0;
  std::string map_name;
  if (s.opcode == kSelect || s.opcode == kCjmp) {
    const uint16_t reference = s.u16();
    if (reference != kNoOperand) {
      const int32_t value =
          read_operand(e.vars, reference, [&e](std::string_view m) { report_script_error(e, m); });
      preselection = s.opcode == kCjmp ? value + 1 : value;
    }
  } else if (s.opcode == kClickMap) {
    map_name = s.text();
  }
  const uint8_t count = s.u8();
  if (count > kChoiceSlots) s.fail("choice block with more items than a menu can offer");
  std::array<uint16_t, kChoiceSlots> positions{};
  for (size_t k = 0; k < count && s.fault.empty(); ++k) positions[k] = s.u16();
  const uint16_t end_position = s.u16();
  if (!s.fault.empty()) return kStepStop;

  std::array<Item, kChoiceSlots> items{};
  bool matched = false;
  int match = 0;
  for (size_t k = 0; k < count && s.fault.empty(); ++k)
    items[k] = read_item(s, positions[k], k, table, matched, match);
  if (!s.fault.empty()) return kStepStop;
  table.end_position = end_position;

  if (s.opcode == kSwitch) {
    s.slot.position = matched ? items[size_t(match)].after_record : end_position;
    return kStepGoOn;
  }
  if (preselection != 0) {
    if (preselection >= 1 && preselection <= count) {
      s.slot.position = items[size_t(preselection - 1)].after_record;
      return kStepGoOn;
    }
    if (s.opcode == kCjmp) {  // a selector with no item: go on after the block
      s.slot.position = end_position;
      return kStepGoOn;
    }
  }
  if (s.opcode == kCjmp) {  // no selector: the last item's branch runs
    s.slot.position = count > 0 ? items[count - 1].after_record : end_position;
    return kStepGoOn;
  }
  s.slot.position = s.wp;
  if (s.opcode == kSelect && table.shown == 0) {  // nothing to offer: cancel, or leave the block
    s.slot.position = run.cancel_position != 0 ? run.cancel_position : end_position;
    run.cancel_position = 0;
  } else if (s.opcode == kSelect) {
    target::choice_menu_start(e);
  }
  // A map that cannot be shown offers nothing to choose: the block is left at its `}`.
  if (s.opcode == kClickMap && !target::click_map_start(e, map_name, count))
    s.slot.position = end_position;
  e.modes.extra_steps = 0;
  e.modes.yield_request = 1;
  return kStepStop;
}

}  // namespace zefr::op
