// The manpu interpreter: one instruction of a slot's code, and one update of a slot.
#include <algorithm>
#include <array>

#include "graphics/manpu/manpu_code.h"
#include "graphics/manpu/manpu_rows.h"

namespace zefr::manpu {
namespace {

// Which value row each opcode belongs to, by its first opcode.
struct RowIndex {
  // Each row fills three entries, from its opcode to opcode + 2; the rest stay null, which sends
  // those opcodes to the switch.
  std::array<const ValueRow*, 256> row{};
};

const RowIndex& row_index() {
  // Built once on first use; for example, RY's opcodes 34, 35 and 36 all point at its row.
  static const RowIndex kIndex = [] {
    RowIndex index;
    for (const ValueRow& row : kValueRows)
      for (int k = 0; k < 3; ++k) index.row[size_t(row.opcode + k)] = &row;
    return index;
  }();
  return kIndex;
}

class Reader {
 public:
  explicit Reader(ManpuSlot& slot) : slot_(slot) {}
  // Past the end of the code everything reads as the end instruction.
  uint8_t byte() { return slot_.run < kManpuCodeBytes ? slot_.code[size_t(slot_.run++)] : 0; }
  int32_t word() {
    const int lo = byte();
    // Reads the low byte first and sign-extends the result: FE FF reads as -2.
    return int16_t(uint16_t(lo | byte() << 8));
  }
  int32_t value(Width w, bool is_signed) {
    if (w == Width::kWord) return word();
    const uint8_t b = byte();
    // Absolute bytes read 0..255, and relative ones -128..127.
    return is_signed ? int32_t(int8_t(b)) : int32_t(b);
  }

 private:
  ManpuSlot& slot_;
};

int32_t keep(Keep k, int32_t v) {
  switch (k) {
    case Keep::kAlpha:
      return std::clamp(v, 0, 255);
    case Keep::kTurn:
      // Turns wrap: 250 + 10 becomes 4.
      return v & 0xFF;
    default:
      return v;
  }
}

int run_value(ManpuSlot& s, Reader& in, const ValueRow& row, int form) {
  int32_t& field = s.*row.field;
  if (form == 0) {
    field = in.value(row.width, false);
  } else if (form == 1) {
    field = keep(row.keep, field + in.value(row.width, true));
  } else {
    const int32_t v = read_table(s, in.byte());
    // A value taken from a table is kept in range only for alpha; a turn is stored unwrapped.
    field = row.keep == Keep::kAlpha ? keep(row.keep, v) : v;
  }
  if (row.field != &ManpuSlot::frame) return kGoOn;
  // Setting the frame restarts the wait, and kFrameSet ends this update.
  s.wait = s.default_wait;
  return kFrameSet;
}

int loop_end(ManpuSlot& s, Reader& in, int k) {
  // The jump target is a code position, so it is read unsigned.
  const int32_t start = uint16_t(in.word());
  int32_t& c = s.loop_count[size_t(k)];
  // The count is the number of runs. With "[3", the first "]" jumps back and counts 3 to 2, the
  // next counts 2 to 1, and at 1 it falls through, giving three runs. A count of 0 jumps back and
  // ends the turn each time and never finishes; a negative count jumps back without counting down.
  if (c != 1) s.run = start;
  if (c == 0) return kTurnEnded;
  if (c > 0) --c;
  return kGoOn;
}

// A "#" value: kept, taken as it is, read from a table or a variable, anything else 0.
void sub_value(ManpuSlot& s, int32_t word, int32_t& field) {
  if (word == kSubKeep) return;
  if (word >= -kSubLimit && word <= kSubLimit)
    field = word;
  else if (word >= kSubTable && word < kSubTable + 10)
    field = read_table(s, word - kSubTable);
  else if (word >= kSubVariable && word < kSubVariable + 10)
    field = s.vars[size_t(word - kSubVariable)];
  else
    field = 0;
}

}  // namespace

int32_t read_table(ManpuSlot& s, int t) {
  // Variables are read without moving any read position.
  if (t >= 10 && t < 20) return s.vars[size_t(t - 10)];
  if (t < 0 || t >= kManpuTables) return 0;
  ManpuTable& table = s.tables[size_t(t)];
  if (table.length <= 0) return 0;
  if (table.read < 0 || table.read >= table.length) table.read = 0;
  const int32_t v = table.values[size_t(table.read)];
  // After the last value, reading goes on at loop_back: values 5, 6, 7 with loop_back 2 read 5, 6,
  // 7, 7, 7.
  if (++table.read >= table.length) table.read = table.loop_back;
  return v;
}

int run_instruction(ManpuSlot& s, const Outside& outside) {
  Reader in(s);
  const uint8_t op = in.byte();
  if (const ValueRow* row = row_index().row[op]) return run_value(s, in, *row, op - row->opcode);
  switch (op) {
    case kWait: {
      const int32_t n = in.byte();
      // Ends the update in the same way as a frame change.
      s.wait = n == 0 ? s.default_wait : n;
      return kFrameSet;
    }
    case kDefaultWait:
      s.default_wait = in.byte();
      return kGoOn;
    case kLoop1:
    case kLoop2:
      s.loop_count[op == kLoop1 ? 0 : 1] = in.word();
      return kGoOn;
    case kLoop1End:
    case kLoop2End:
      return loop_end(s, in, op == kLoop1End ? 0 : 1);
    case kHold:
      outside.object_mode = 0;
      // A held slot stays drawn, but update_slot runs no more of its code.
      s.state = kManpuHeld;
      s.wait = 1;
      return kTurnEnded;
    case kYield:
      return kTurnEnded;
    case kLayer:
      s.layer = in.byte();
      return kGoOn;
    case kShake: {
      const int n = in.byte();
      // The byte is unsigned, so only 0 and 1 reach the shake.
      if (n <= 1 && outside.background_shake) outside.background_shake(n == 1);
      return kGoOn;
    }
    case kSound: {
      const int n = in.byte();
      // Sound numbers count from 1 into the "SE:" names.
      if (n >= 1 && size_t(n) <= s.sounds.size() && outside.play_sound)
        outside.play_sound(s.sounds[size_t(n - 1)]);
      return kGoOn;
    }
    case kVarSet:
    case kVarAdd:
    case kVarTable: {
      const int d = in.byte();
      const int32_t v = op == kVarTable ? read_table(s, in.byte()) : in.word();
      // The operand is read even for a variable out of range, so the next instruction starts at
      // the right byte.
      if (d < kManpuVariables) s.vars[size_t(d)] = op == kVarAdd ? s.vars[size_t(d)] + v : v;
      return kGoOn;
    }
    case kSubPicture: {
      const int d = in.byte();
      std::array<int32_t, 6> words{};
      // All six words are read before d is checked, which keeps run aligned.
      for (int32_t& w : words) w = in.word();
      if (d >= kManpuSubPictures) return kGoOn;
      ManpuSubPicture& sub = s.subs[size_t(d)];
      int32_t* fields[6] = {&sub.frame, &sub.x, &sub.y, &sub.alpha, &sub.zoom, &sub.rotation};
      for (int k = 0; k < 6; ++k) sub_value(s, words[size_t(k)], *fields[k]);
      return kGoOn;
    }
    case kDistance:
      s.distance = in.word();
      return kGoOn;
    default:  // the end instruction, and any byte no instruction makes
      return kEnded;
  }
}

int update_slot(ManpuSlot& s, const Outside& outside) {
  if (s.state == kManpuIdle) return kGoOn;
  if (s.wait != 0) {
    // A wait of 2 skips one update: it becomes 1 and returns, then on the next update it becomes 0
    // and instructions run.
    s.wait = std::max(s.wait - 1, 0);
    if (s.wait > 0) return kGoOn;
  }
  // A held slot only counts down its wait.
  if (s.state != kManpuRunning) return kGoOn;
  // At most 10 instructions run per update, so a loop without waits cannot stall the frame.
  for (int k = 0; k < 10; ++k) {
    const int result = run_instruction(s, outside);
    if (result != kGoOn) return result;
  }
  return kGoOn;
}

}  // namespace zefr::manpu
