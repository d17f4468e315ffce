// The graphics commands bound to their operations. Each operand layout has one reader that
// decodes the record and hands the values to the command's action; the action calls the
// graphics layers and says how the command ends the interpreter step.
#include <array>
#include <string>
#include <vector>

#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcode_bindings.h"
#include "graphics/graphics.h"

namespace zefr {
namespace {

// How a command ends the interpreter step: the common ending, the common ending with one
// step granted beyond the frame's budget, or the end of stepping for this frame.
enum class Ending { kGoOn, kExtra, kStop };

int finish(Step& s, Ending ending) {
  switch (ending) {
    case Ending::kExtra:
      ++s.engine.modes.extra_steps;
      return common_ending(s);
    case Ending::kStop:
      s.slot.position = s.wp;
      return kStepStop;
    default:
      return common_ending(s);
  }
}

// Positions and offsets are signed 16-bit operands; durations, zooms and sizes unsigned.
int position(uint16_t word) {
  return int16_t(word);
}

// --- operand layouts ---------------------------------------------------------------------

using ByteAction = Ending (*)(Engine&, int value);
using NameAction = Ending (*)(Engine&, const std::string& name);
using ByteNameAction = Ending (*)(Engine&, int value, const std::string& name);
// A byte and up to five 16-bit words, as the layout reads them.
using WordsAction = Ending (*)(Engine&, int byte, const std::array<uint16_t, 5>& words);

template <ByteAction Act>
int byte_operand(Step& s) {
  const int value = s.u8();
  if (!s.fault.empty()) return kStepStop;
  return finish(s, Act(s.engine, value));
}

template <NameAction Act>
int name_operand(Step& s) {
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  return finish(s, Act(s.engine, name));
}

template <ByteNameAction Act>
int byte_then_name(Step& s) {
  const int value = s.u8();
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  return finish(s, Act(s.engine, value, name));
}

// A leading byte (when `kLeadingByte`), then `kWords` words.
template <bool kLeadingByte, int kWords, WordsAction Act>
int byte_then_words(Step& s) {
  const int byte = kLeadingByte ? s.u8() : 0;
  std::array<uint16_t, 5> words{};
  for (int k = 0; k < kWords; ++k) words[size_t(k)] = s.u16();
  if (!s.fault.empty()) return kStepStop;
  return finish(s, Act(s.engine, byte, words));
}

// --- actions -----------------------------------------------------------------------------

// BG, GRA and BGKEEP hold the script for the rest of the frame when they start a transition.
template <bool kKeepSprites>
Ending background(Engine& e, int trans, const std::string& name) {
  if (e.modes.scene == kSceneStaffRoll)
    target::staff_roll_picture(e, name);
  else
    set_background(e, name, trans, kKeepSprites);
  return trans != 0 ? Ending::kStop : Ending::kGoOn;
}

Ending overlay(Engine& e, int trans, const std::string& name) {
  set_overlay(e, name, trans);
  return Ending::kGoOn;
}

Ending face(Engine& e, int trans, const std::string& name) {
  set_face(e, name, trans);
  return trans == 0 ? Ending::kExtra : Ending::kGoOn;
}

Ending clear_line_up(Engine& e, int trans) {
  clear_sprites(e, trans);
  return Ending::kGoOn;
}

Ending update(Engine& e, int trans) {
  start_transition(e, trans);
  return Ending::kStop;
}

Ending make_mask(Engine& e, int type) {
  generate_mask(e, type);
  return Ending::kGoOn;
}

Ending object_delete(Engine& e, int n) {
  delete_object(e, n);
  return Ending::kExtra;
}

Ending character_delete(Engine& e, int slot) {
  remove_sprite(e, slot);
  return Ending::kExtra;
}

Ending mask(Engine& e, const std::string& name) {
  set_mask_picture(e, name);
  return Ending::kGoOn;
}

Ending fade_with_picture(Engine& e, const std::string& name, int start) {
  if (e.modes.skip_mode != 0) return Ending::kGoOn;
  picture_fade(e, start, name);
  return Ending::kStop;
}

Ending shake(Engine& e, int kind, const std::array<uint16_t, 5>& w) {
  start_shake(e, kind, w[0], w[1]);
  return Ending::kGoOn;
}

template <Motion kKind>
Ending sprite_motion(Engine& e, int index, const std::array<uint16_t, 5>& w) {
  animate_sprite(e, kKind, index, w[0], position(w[1]), position(w[2]));
  return Ending::kStop;
}

// The fourth value of POS_SPR is accepted and not used.
Ending sprite_position(Engine& e, int index, const std::array<uint16_t, 5>& w) {
  move_sprite(e, index, position(w[0]), position(w[1]));
  return Ending::kExtra;
}

Ending sprite_zoom(Engine& e, int slot, const std::array<uint16_t, 5>& w) {
  set_sprite_zoom(e, slot, w[0]);
  return Ending::kExtra;
}

Ending background_zoom(Engine& e, int, const std::array<uint16_t, 5>& w) {
  zoom_background(e, w[0], w[1], position(w[2]), position(w[3]));
  return w[1] == 0 ? Ending::kExtra : Ending::kGoOn;
}

// --- commands with layouts of their own --------------------------------------------------

// MFADE: the start value comes before the picture name.
int mfade(Step& s) {
  const int start = s.u16();
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  return finish(s, fade_with_picture(s.engine, name, start));
}

// OBJ_IN, OBJ_OUT, OBJ_MOV: the motion kind, the object, then duration, x, y and a value
// that is not used.
int object_motion(Step& s) {
  const int kind = s.u8();
  const int n = s.u8();
  const int dur = s.u16();
  const int x = position(s.u16());
  const int y = position(s.u16());
  s.u16();
  if (!s.fault.empty()) return kStepStop;
  if (kind <= int(Motion::Move)) animate_object(s.engine, Motion(kind), n, dur, x, y);
  return finish(s, Ending::kGoOn);
}

// OBJ_SET n, name, x, y, level: the level is read and not used.
int object_set(Step& s) {
  const int n = s.u8();
  const std::string name = s.text();
  const int x = position(s.u16());
  const int y = position(s.u16());
  s.u8();
  if (!s.fault.empty()) return kStepStop;
  set_object(s.engine, n, name, x, y);
  return finish(s, Ending::kExtra);
}

// OBJ: a count m, then m operand references: the object, then its fields from +1.
int object_fields(Step& s) {
  Engine& e = s.engine;
  const int count = s.u8();
  std::vector<int32_t> values;
  const DiagnosticSink report = [&e](std::string_view m) { report_script_error(e, m); };
  for (int k = 0; k < count && s.fault.empty(); ++k) {
    const uint16_t reference = s.u16();
    if (s.fault.empty()) values.push_back(read_operand(e.vars, reference, report));
  }
  if (!s.fault.empty()) return kStepStop;
  if (!values.empty()) set_object_fields(e, values[0], std::span<const int32_t>(values).subspan(1));
  return finish(s, Ending::kGoOn);
}

// CHAR slot, name, x, y.
int place_character(Step& s) {
  const int slot = s.u8();
  const std::string name = s.text();
  const int x = position(s.u16());
  const int y = position(s.u16());
  if (!s.fault.empty()) return kStepStop;
  place_sprite(s.engine, slot, name, x, y);
  return finish(s, Ending::kExtra);
}

// TRANS_SPR slot, alpha.
int sprite_alpha(Step& s) {
  const int slot = s.u8();
  const int alpha = s.u8();
  if (!s.fault.empty()) return kStepStop;
  set_sprite_alpha(s.engine, slot, alpha);
  return finish(s, Ending::kExtra);
}

// SCROLL name, direction, speed.
int scroll(Step& s) {
  const std::string name = s.text();
  const int direction = s.u8();
  const int speed = s.u8();
  if (!s.fault.empty()) return kStepStop;
  scroll_picture(s.engine, name, direction, speed);
  return finish(s, Ending::kGoOn);
}

// Line-up places a sprite command can fill; a sixth name has no place and is dropped.
constexpr int kLineUpPlaces = 5;

// SPR trans, count, names: "-" keeps the name the place had, an empty name clears it.
int line_up(Step& s) {
  Engine& e = s.engine;
  const int trans = s.u8();
  const int count = s.u8();
  std::vector<std::string> names;
  for (int k = 0; k < count && s.fault.empty(); ++k) names.push_back(s.text());
  if (!s.fault.empty()) return kStepStop;
  if (names.size() > size_t(kLineUpPlaces)) names.resize(kLineUpPlaces);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "-") names[i] = e.layers.sprites[i].name;
  target::hide_name_plate(e);
  show_line_up(e, names, trans);
  return finish(s, Ending::kGoOn);
}

// SET_SPR kind; kinds 0 to 2 carry a count and one word per value (32767 keeps a value).
int line_up_params(Step& s) {
  const int kind = s.u8();
  int count = 0;
  std::vector<int32_t> values;
  if (kind <= 2) {
    count = s.u8();
    for (int k = 0; k < count && s.fault.empty(); ++k) values.push_back(position(s.u16()));
  }
  if (!s.fault.empty()) return kStepStop;
  set_line_up(s.engine, kind, count, values);
  return finish(s, Ending::kGoOn);
}

// BRING speed, count, one level byte per place.
int line_up_depth(Step& s) {
  const int speed = s.u8();
  const int count = s.u8();
  std::vector<int> levels;
  for (int k = 0; k < count && s.fault.empty(); ++k) levels.push_back(s.u8());
  if (!s.fault.empty()) return kStepStop;
  set_line_up_depth(s.engine, speed, levels);
  return finish(s, Ending::kGoOn);
}

// clang-format off
constexpr OpcodeBinding kGraphicsBindings[] = {
    {16, byte_then_name<background<false>>},            // BG, GRA
    {17, byte_then_name<background<true>>},             // BGKEEP
    {18, line_up},                                      // SPR
    {19, byte_operand<clear_line_up>},                  // CLRS, CLRB
    {35, byte_then_words<true, 2, shake>},              // SHAKE
    {43, line_up_depth},                                // BRING
    {46, name_operand<mask>},                           // MASK
    {56, byte_then_name<overlay>},                      // OVR
    {59, object_set},                                   // OBJ_SET
    {60, byte_operand<object_delete>},                  // OBJ_DEL
    {61, object_motion},                                // OBJ_IN, OBJ_OUT, OBJ_MOV
    {68, byte_operand<make_mask>},                      // MAKE_MASK
    {71, byte_then_name<face>},                         // FACE
    {73, object_fields},                                // OBJ
    {75, scroll},                                       // SCROLL
    {79, byte_operand<update>},                         // UPDATE
    {80, byte_then_words<true, 3, sprite_motion<Motion::In>>},    // IN_SPR
    {81, byte_then_words<true, 3, sprite_motion<Motion::Out>>},   // OUT_SPR
    {82, byte_then_words<true, 3, sprite_motion<Motion::Move>>},  // MOV_SPR
    {85, byte_then_words<true, 3, sprite_position>},    // POS_SPR
    {86, mfade},                                        // MFADE
    {87, place_character},                              // CHAR
    {88, byte_operand<character_delete>},               // DEL_CHAR
    {93, sprite_alpha},                                 // TRANS_SPR
    {94, byte_then_words<true, 2, sprite_zoom>},        // ZOOM_SPR
    {99, byte_then_words<false, 4, background_zoom>},   // BGZOOM
    {104, line_up_params},                              // SET_SPR
};
// clang-format on

}  // namespace

std::span<const OpcodeBinding> graphics_opcode_bindings() {
  return kGraphicsBindings;
}

}  // namespace zefr
