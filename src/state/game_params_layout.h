// The byte layout of "_CONFIG.ZFR" as one table. The decoder, the toolkit's text dump and its
// builder all walk this table, so the layout is written down exactly once.
//
// The fields cover the first kGameParamsReadSize bytes without gaps or overlaps, in offset
// order; ranges the game never reads appear as raw fields named "unused_OFFSET".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/game_params.h"

namespace zefr {

enum class FieldKind : uint8_t {
  Text,  // zero-terminated Shift-JIS, cut to the field
  U8,
  I8,
  U16,
  I16,
  U32,
  Rect,  // left, top, right, bottom as four i16
  Raw,   // bytes the game does not read
};

// Where a field's value goes in GameParams.
enum class FieldTarget : uint8_t {
  None,
  Param,     // param[index], and param[index2] too when index2 >= 0
  HeroName,  // param_text[index] and param_text[index + 10]
  Rect,      // rect[index]
  DefaultSubKey,
  WindowCaption,
  SettingsSubKey,
  SettingsSection,
  ScreenWidth,
  ScreenHeight,
  ScreenSizeCode,
  MusicTrackValue,
  FaceField,
  MessageValueA,
  MessageValueB,
  RightClickFunction,
  ConfigurationField,
  SoundLayout,
  WindowSkinField,
  ButtonBarField,
  RectCode,
  LinkedVariable,
  SoundChannelValue,
  ConfigurationSliderField,
  ShortcutSwitch,
};

// When a layout rectangle counts as valid.
enum class RectRule : uint8_t {
  Positive,              // all four values greater than 0
  Always,                // whatever its bytes
  LeftNonZero,           // left is not 0
  LeftPositive,          // left is greater than 0
  PositiveWithCode,      // all four positive and its code is not empty
  PositiveWithVariable,  // all four positive and its linked variable is not 0
  LeftNonZeroWithNext,   // left is not 0; then the next rectangle is valid as well
  ThroughPrevious,       // only through the rectangle before it
};

struct ParamField {
  uint16_t offset = 0;
  uint16_t size = 0;  // bytes in the file
  FieldKind kind = FieldKind::Raw;
  FieldTarget target = FieldTarget::None;
  int16_t index = 0;    // parameter, rectangle or array index
  int16_t index2 = -1;  // a second parameter fed by the same byte
  RectRule rule = RectRule::Positive;
  std::string name;     // unique, as written in the text form
  std::string meaning;  // one line, UTF-8
};

// The whole layout, in offset order.
const std::vector<ParamField>& game_param_fields();

// The field of that name, or nullptr.
const ParamField* find_game_param_field(std::string_view name);

// Numbers: the range a field kind can hold, and reading and writing one little-endian value.
// `at` must hold the kind's size in bytes (Rect: one of its four i16).
struct NumberRange {
  int64_t min;
  int64_t max;
};
NumberRange number_range(FieldKind kind);
int64_t read_number(FieldKind kind, const uint8_t* at);
void write_number(FieldKind kind, uint8_t* at, int64_t value);

}  // namespace zefr
