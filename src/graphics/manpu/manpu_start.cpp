// Starting a manpu effect: its definition is found, its picture lines load the frames, its
// type words place it, and its command lines are compiled into the slot's code.
#include <memory>

#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "graphics/manpu/manpu_code.h"
#include "graphics/manpu/manpu_engine.h"
#include "graphics/manpu/manpu_slot_ops.h"
#include "script/fields.h"
#include "script/sjis.h"
#include "state/definition_table.h"

namespace zefr {

using namespace manpu;

namespace {

// The definitions are read once into a private copy, so that a sub-script running in the
// table slot is never replaced by them.
const std::vector<std::string>& definitions(Engine& e) {
  ManpuState& m = e.manpu;
  // table_read is set before loading, so a table that fails to load is not tried again and stays
  // empty.
  if (m.table_read) return m.table;
  m.table_read = true;
  auto slots = std::make_unique<ScriptSlots>();
  // "_object" is tried first, and "_manpu" only when that load fails.
  for (const char* name : {"_object", "_manpu"}) {
    if (load_definition_table(*slots, e.archives, e.run.script_key, name) != 0) continue;
    const auto lines = table_lines(*slots);
    m.table.assign(lines.begin(), lines.end());
    break;
  }
  return m.table;
}

// The lines of definition `name`, or nothing when the table has none.
std::span<const std::string> definition(const std::vector<std::string>& table,
                                        const std::string& name) {
  // A definition starts at the exact line ":NAME" and runs up to the next line starting with ":";
  // the first match counts. The span points into the table.
  const std::string head = ":" + name;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] != head) continue;
    size_t end = i + 1;
    while (end < table.size() && !table[end].starts_with(':')) ++end;
    return std::span<const std::string>(table).subspan(i + 1, end - i - 1);
  }
  return {};
}

bool fast_effects(const Engine& e) {
  return e.modes.skip_mode != 0 || e.modes.control_skip != 0 || e.vars.g[gfx::kGFastEffects] != 0;
}

// What the type words and picture lines of one definition decide while it loads.
struct Loading {
  // Set by TYPE and consumed by the next picture line; frames and values are reset only in that
  // case.
  bool reset_pending = false;
  // Set by CONT, which cancels the reset, marks the slot running and keeps the earlier base name.
  bool continuation = false;
  bool back = false;
  bool corner_placed = false;
};

// "TOP": the top centre of the place's body; "FACE": the centre of its first part.
void anchor_to_place(Engine& e, ManpuSlot& slot, int i, bool face) {
  // The anchor uses the sprite with the same index as the slot.
  const SpriteSlot& place = e.layers.sprites[size_t(i)];
  slot.anchor_x = place.x + place.width / 2;
  slot.anchor_y = place.y;
  // FACE keeps the TOP anchor when the sprite has no drawable second part.
  if (!face || place.layer_count < 2 || place.layers[1] < 0) return;
  const CachedDrawable& part = e.layers.sprite_parts.entries[size_t(place.layers[1])];
  if (part.drawable < 0) return;
  slot.anchor_x = place.x + place.layer_x[1] + part.source->width / 2;
  slot.anchor_y = place.y + place.layer_y[1] + part.source->height / 2;
}

void apply_type_word(Engine& e, ManpuSlot& slot, int i, std::string_view word, Loading& l) {
  if (word == "ABS") {
    // ABS places the effect at the screen origin; unknown words are ignored.
    slot.anchor_x = slot.anchor_y = 0;
  } else if (word == "ABS2") {
    l.corner_placed = true;
  } else if (word == "FACE" || word == "TOP") {
    anchor_to_place(e, slot, i, word == "FACE");
  } else if (word == "BACK") {
    l.back = true;
  } else if (word == "DEVOTE" || word == "CLICK") {
    // DEVOTE sets object mode 1 and CLICK sets 2; both also set the yield request.
    e.modes.object_mode = word == "DEVOTE" ? 1 : 2;
    e.modes.yield_request = 1;
  } else if (word == "CONT") {
    l.continuation = true;
    l.reset_pending = false;
    slot.state = kManpuRunning;
  } else if (word == "OFF_MEM") {
    slot.on_demand = true;
  }
}

// "TABLE" d flag ":" values. Without a digit it is table 0 and its loop-back is kept.
void load_table(ManpuSlot& slot, std::string_view line, const BadInstruction& bad) {
  // Field 0 minus "TABLE": for "TABLE3S", d is 3 and the flag is "S".
  std::string_view key = field(line, 0).substr(5);
  int d = 0;
  const bool numbered = !key.empty() && key[0] >= '0' && key[0] <= '9';
  if (numbered) {
    d = key[0] - '0';
    key.remove_prefix(1);
  }
  ManpuTable& t = slot.tables[size_t(d)];
  const int32_t kept_loop_back = t.loop_back;
  t.length = 0;
  for (int k = 1; k <= kManpuTableValues; ++k) {
    const std::string_view v = field(line, k);
    if (v.empty()) break;
    int32_t n = 0;
    // A bad value is reported and stored as 0.
    if (!strict_number(v, n)) bad();
    t.values[size_t(t.length++)] = n;
  }
  const bool swing = numbered && key == "R";
  // The R flag appends the values backwards from the second-to-last to the second: 1 2 3 4 becomes
  // 1 2 3 4 3 2, which with loop-back 0 swings back and forth.
  for (int k = t.length - 2; swing && k >= 1 && t.length < kManpuTableValues; --k)
    t.values[size_t(t.length++)] = t.values[size_t(k)];
  t.read = 0;
  // S sticks at the last value; other numbered tables loop back to the start.
  t.loop_back = !numbered ? kept_loop_back : key == "S" ? std::max(t.length - 1, 0) : 0;
}

void load_line(Engine& e, ManpuSlot& slot, int i, const std::string& line, Loading& l,
               const BadInstruction& bad) {
  const std::string_view key = field(line, 0);
  const bool pictures = key == "GRA_C" || key == "GRA_S" || key == "GRA";
  if (pictures) {
    // Frames and values are reset only when a TYPE line came before this picture line.
    if (l.reset_pending) reset_slot(e, slot);
    l.reset_pending = false;
    if (key == "GRA_C")
      load_numbered_frames(e, slot, field(line, 1), field_number(line, 2));
    else if (key == "GRA_S")
      load_sheet_frames(e, slot, field(line, 1), field_number(line, 2), field_number(line, 3));
    else
      load_named_frames(e, slot, line);
    // A picture line sets the slot running; apart from that, only CONT does.
    slot.state = kManpuRunning;
    make_frame_drawables(e, slot);
  } else if (key == "TYPE") {
    l.reset_pending = true;
    for (int k = 1; k <= 3; ++k) apply_type_word(e, slot, i, field(line, k), l);
    if (l.continuation) l.reset_pending = false;
  } else if (key == "SE") {
    slot.sounds.clear();
    // Takes up to kManpuSounds names and stops at the first empty field.
    for (int k = 1; k <= kManpuSounds && !field(line, k).empty(); ++k)
      slot.sounds.emplace_back(field(line, k));
  } else if (key.starts_with("TABLE")) {
    load_table(slot, line, bad);
  } else if (key == "CHAIN") {
    slot.chain = std::string(field(line, 1));
  } else {
    // Any other line is compiled as instructions.
    compile_line(slot, line, bad);
  }
}

}  // namespace

void start_manpu(Engine& e, std::string_view raw_name, int i, bool synchronous) {
  if (i < 0 || i >= kManpuSlots) return;
  ManpuSlot& slot = e.manpu.slots[size_t(i)];
  const std::string name = sjis::to_upper(raw_name);
  if (name.empty()) {
    // An empty name releases the slot, chaining as release_manpu does.
    if (!slot.name_in_use.empty()) release_manpu(e, i);
    return;
  }
  // Starting the effect already in use does nothing. The name is taken before the lookup, so a
  // name without a definition is remembered too.
  if (name == slot.name_in_use) return;
  slot.name_in_use = name;
  const std::vector<std::string>& table = definitions(e);
  std::span<const std::string> lines = definition(table, name);
  if (lines.empty()) return;
  // In skip or fast-effects mode, a "$NAME" definition replaces the normal one when it exists.
  if (fast_effects(e))
    if (std::span<const std::string> fast = definition(table, "$" + name); !fast.empty())
      lines = fast;

  // The code is written anew from the start of the buffer.
  slot.write = 0;
  slot.current = name;
  slot.on_demand = false;
  slot.chain.clear();
  Loading l;
  std::string current_line;
  // Reports the line being loaded; current_line is updated before each load_line.
  const BadInstruction bad = [&e, &current_line] {
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "漫符エラー:" + current_line);
  };
  for (const std::string& line : lines) {
    if (line.empty() || line == "@END") continue;
    current_line = line;
    load_line(e, slot, i, line, l, bad);
  }
  end_code(slot);
  slot.run = 0;
  // Applied after loading, so BACK's layer 0 wins over the reset's layer 1.
  if (l.back) slot.layer = 0;
  slot.corner_placed = l.corner_placed;
  if (!l.continuation) slot.base = name;
  if (!synchronous) return;
  // A synchronous start runs instructions one by one, ignoring waits, while the object mode is
  // set, at most 1000 of them. It stops once the slot is held, released or otherwise not running.
  for (int n = 0; n < 1000 && e.modes.object_mode != 0; ++n) {
    if (slot.state != kManpuRunning) break;
    slot.wait = 0;
    if (run_instruction(slot, outside(e)) == kEnded) release_manpu(e, i);
  }
}

void start_manpu_at(Engine& e, std::string_view name, int x, int y) {
  // These offsets shift the main frame when it is drawn flat and are cleared on release; this call
  // always uses slot 0.
  e.manpu.extra_x = x;
  e.manpu.extra_y = y;
  start_manpu(e, name, 0);
}

}  // namespace zefr
