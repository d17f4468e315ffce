/*
 * Describes the parameter file's byte layout as a compact table of rows and expands it, on first
 * use, into one ParamField per value: its offset, kind, width, target member and index, rect rule,
 * a generated name and a description. The expanded list is sorted by offset and padded with unused
 * fields so that it leaves no byte unaccounted for from 0 to the read size. decode_game_params
 * walks it in that order to store values and apply rect rules. find_game_param_field indexes the
 * same list by name, and read_number, write_number and number_range give the little-endian
 * encoding and bounds of each numeric kind.
 */
#include "state/game_params_layout.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace zefr {
namespace {

using K = FieldKind;
using T = FieldTarget;
using R = RectRule;

// One row describes `count` fields `stride` bytes apart whose index and name number advance
// by `step`. The name is a pattern with one %d for the name number, or a plain name.
struct Row {
  // Byte offset of the row's first field; field i sits at offset + i * stride.
  uint16_t offset;
  K kind;
  T target;
  // Index of the first field in its target array (param, rect, face_fields and so on); field i
  // gets first + i * step.
  int16_t first = 0;
  // Pattern or plain name for single-member targets; Param, Rect and Raw rows ignore it and get
  // generated names.
  const char* name = "";
  // Description copied into each field; for Rect rows it is appended after the coordinate order
  // and the rule text.
  const char* meaning = "";
  uint16_t count = 1;
  // With count 1 the stride is not used, so single rows leave it at 0.
  uint16_t stride = 0;
  // Step 4 interleaves rect rows sharing one stride: rows starting at 48, 49, 50 and 51 with step
  // 4 fill rects 48..63, four per linked variable.
  int16_t step = 1;
  // E.g. music_track_%d with name_first 1 names index 0 music_track_1.
  int16_t name_first = -1;  // -1: the name number is the index
  // Numeric kinds take their width from kind_size instead.
  uint16_t size = 0;        // Text and Raw only
  // A second param index that receives the same value; store_field uses it only for Param targets.
  int16_t index2 = -1;
  // Only Rect fields are checked by rule; Positive is the default for rect rows that set none.
  R rule = R::Positive;
};

// Rows may be listed in any order and may interleave, because expand_rows sorts the expanded
// fields and fills the gaps, but they must not overlap. E.g. the button-bar rows at 624 and 626
// with stride 4 alternate x and y: param 53 at 624, 69 at 626, 54 at 628, and so on until 688. The
// rect-code and rect rows share stride 12, a 4-byte code then an 8-byte rect, ending at 1216. Each
// linked variable takes 34 bytes, 2 for the variable and four 8-byte rects, ending at 1352.
constexpr Row kRows[] = {
    {.offset = 0,
     .kind = K::Text,
     .target = T::DefaultSubKey,
     .name = "default_sub_key",
     .meaning = "settings sub-key used when settings_sub_key is empty",
     .size = 64},
    {.offset = 64,
     .kind = K::Text,
     .target = T::WindowCaption,
     .name = "window_caption",
     .meaning = "window title; settings section used when settings_section is empty",
     .size = 64},
    {.offset = 128,
     .kind = K::Text,
     .target = T::SettingsSubKey,
     .name = "settings_sub_key",
     .meaning = "the game's place in the settings store; also names its files",
     .size = 32},
    {.offset = 160,
     .kind = K::Text,
     .target = T::SettingsSection,
     .name = "settings_section",
     .meaning = "section of the game's settings",
     .size = 32},
    {.offset = 192,
     .kind = K::Text,
     .target = T::HeroName,
     .name = "hero_name_%d",
     .meaning = "default hero name (parameters 0..3 and 10..13)",
     .count = 4,
     .stride = 16,
     .name_first = 1,
     .size = 16},
    {.offset = 256,
     .kind = K::Raw,
     .target = T::None,
     .meaning = "a text stored but not used",
     .size = 128},
    {.offset = 384,
     .kind = K::U16,
     .target = T::MusicTrackValue,
     .name = "music_track_%d",
     .meaning = "loop start in ms of this music track",
     .count = 32,
     .stride = 2,
     .name_first = 1},
    {.offset = 512,
     .kind = K::I16,
     .target = T::ScreenWidth,
     .name = "screen_width",
     .meaning = "game screen width in pixels, when screen_size_code is above 3"},
    {.offset = 514,
     .kind = K::I16,
     .target = T::ScreenHeight,
     .name = "screen_height",
     .meaning = "game screen height in pixels, when screen_size_code is above 3"},
    {.offset = 516,
     .kind = K::U8,
     .target = T::Param,
     .first = 14,
     .meaning = "default font: 0 ＭＳ 明朝, 1 ＭＳ ゴシック"},
    {.offset = 517,
     .kind = K::U8,
     .target = T::Param,
     .first = 15,
     .meaning = "non-zero: prefer メイリオ when installed"},
    {.offset = 518,
     .kind = K::U8,
     .target = T::Param,
     .first = 16,
     .meaning = "font size in pixels before FONT_ADJ"},
    {.offset = 520,
     .kind = K::U8,
     .target = T::ScreenSizeCode,
     .name = "screen_size_code",
     .meaning = "0 640x480, 1 800x600, 2 1024x768, 3 1280x720, other values: screen_width x "
                "screen_height"},
    {.offset = 521, .kind = K::U8, .target = T::Param, .first = 90, .meaning = "stored, not used"},
    {.offset = 522, .kind = K::U8, .target = T::Param, .first = 91, .meaning = "message display"},
    {.offset = 523,
     .kind = K::U8,
     .target = T::Param,
     .first = 92,
     .meaning = "message-window style"},
    {.offset = 524, .kind = K::U8, .target = T::Param, .first = 93, .meaning = "text-wait mode"},
    {.offset = 525,
     .kind = K::U8,
     .target = T::Param,
     .first = 42,
     .meaning = "message display and gallery"},
    {.offset = 526,
     .kind = K::U8,
     .target = T::Param,
     .first = 51,
     .meaning = "speaker-bracket mode of the compiler"},
    {.offset = 527,
     .kind = K::U8,
     .target = T::Param,
     .first = 95,
     .meaning = "window-resize mode: 0 free, 1 fixed, 2 enlarge only"},
    {.offset = 528,
     .kind = K::I16,
     .target = T::Param,
     .first = 17,
     .meaning = "message-window geometry",
     .count = 12,
     .stride = 2},
    {.offset = 552,
     .kind = K::U8,
     .target = T::Param,
     .first = 204,
     .meaning = "sprite vertical placement mode"},
    {.offset = 553,
     .kind = K::U8,
     .target = T::Param,
     .first = 205,
     .meaning = "sprite scale percent"},
    {.offset = 554,
     .kind = K::U8,
     .target = T::Param,
     .first = 206,
     .meaning = "sprite baseline in percent of the screen height"},
    {.offset = 555,
     .kind = K::U8,
     .target = T::FaceField,
     .first = 0,
     .name = "face_field_%d",
     .meaning = "face placement",
     .count = 2,
     .stride = 1,
     .name_first = 1},
    {.offset = 557,
     .kind = K::I8,
     .target = T::FaceField,
     .first = 2,
     .name = "face_field_%d",
     .meaning = "face placement offset",
     .count = 2,
     .stride = 1,
     .name_first = 3},
    {.offset = 559,
     .kind = K::U8,
     .target = T::FaceField,
     .first = 4,
     .name = "face_field_5",
     .meaning = "face placement; also read by save and backlog"},
    {.offset = 560,
     .kind = K::I16,
     .target = T::Param,
     .first = 29,
     .meaning = "message-window layout (33..36 stored, not used)",
     .count = 12,
     .stride = 2},
    {.offset = 584,
     .kind = K::U8,
     .target = T::MessageValueA,
     .name = "message_value_a",
     .meaning = "message display; 0 counts as 10"},
    {.offset = 585,
     .kind = K::U8,
     .target = T::MessageValueB,
     .name = "message_value_b",
     .meaning = "message display; 0 counts as 7"},
    {.offset = 586,
     .kind = K::I16,
     .target = T::Param,
     .first = 207,
     .meaning = "sprite vertical offset"},
    {.offset = 588,
     .kind = K::U8,
     .target = T::Param,
     .first = 85,
     .meaning = "screen composition (also parameter 94, not used)",
     .index2 = 94},
    {.offset = 589,
     .kind = K::U8,
     .target = T::Param,
     .first = 86,
     .meaning = "screen composition and window skin"},
    {.offset = 590,
     .kind = K::U8,
     .target = T::Param,
     .first = 87,
     .meaning = "screen composition"},
    {.offset = 591,
     .kind = K::U8,
     .target = T::Param,
     .first = 41,
     .meaning = "screen composition, message display, gallery"},
    {.offset = 592,
     .kind = K::I16,
     .target = T::Param,
     .first = 43,
     .meaning = "stored, not used",
     .count = 2,
     .stride = 2},
    {.offset = 596,
     .kind = K::I16,
     .target = T::Param,
     .first = 45,
     .meaning = "message window",
     .count = 2,
     .stride = 2},
    {.offset = 600,
     .kind = K::I16,
     .target = T::Param,
     .first = 47,
     .meaning = "message display, window skin, gallery",
     .count = 2,
     .stride = 2},
    {.offset = 604,
     .kind = K::I16,
     .target = T::Param,
     .first = 49,
     .meaning = "screen composition and gallery",
     .count = 2,
     .stride = 2},
    {.offset = 609,
     .kind = K::U8,
     .target = T::RightClickFunction,
     .name = "right_click_function",
     .meaning = "what right-click option 3 opens: 0 configuration, 1 panic picture, 2 auto mode"},
    {.offset = 610,
     .kind = K::U8,
     .target = T::ConfigurationField,
     .name = "configuration_field",
     .meaning = "configuration screen"},
    {.offset = 612,
     .kind = K::U8,
     .target = T::Param,
     .first = 191,
     .meaning = "non-zero: the message display loads the heart bitmap"},
    {.offset = 613,
     .kind = K::U8,
     .target = T::SoundLayout,
     .name = "sound_layout",
     .meaning = "0 volumes G90..G94 and mutes G95..G98, other values per-class volumes G71..G80"},
    {.offset = 614,
     .kind = K::U8,
     .target = T::WindowSkinField,
     .name = "window_skin_field",
     .meaning = "message-window skin"},
    {.offset = 615, .kind = K::U8, .target = T::Param, .first = 97, .meaning = "message display"},
    {.offset = 616,
     .kind = K::I16,
     .target = T::Param,
     .first = 88,
     .meaning = "screen composition",
     .count = 2,
     .stride = 2},
    {.offset = 620, .kind = K::Raw, .target = T::None, .meaning = "reserved", .size = 2},
    {.offset = 622,
     .kind = K::U8,
     .target = T::ButtonBarField,
     .name = "button_bar_field",
     .meaning = "button bar"},
    {.offset = 623,
     .kind = K::U8,
     .target = T::Param,
     .first = 52,
     .meaning = "button-bar placement switch"},
    {.offset = 624,
     .kind = K::I16,
     .target = T::Param,
     .first = 53,
     .meaning = "button-bar button x",
     .count = 16,
     .stride = 4},
    {.offset = 626,
     .kind = K::I16,
     .target = T::Param,
     .first = 69,
     .meaning = "button-bar button y",
     .count = 16,
     .stride = 4},
    {.offset = 688, .kind = K::Raw, .target = T::None, .meaning = "stored, not used", .size = 2},
    {.offset = 704,
     .kind = K::U8,
     .target = T::Param,
     .first = 293,
     .meaning = "sprite line-up: 0 computed, 1 centres in percent of the width, other: pixels"},
    {.offset = 706,
     .kind = K::I16,
     .target = T::Param,
     .first = 278,
     .meaning = "sprite line-up centre",
     .count = 15,
     .stride = 2},
    {.offset = 736, .kind = K::Rect, .target = T::Rect, .first = 72, .rule = R::Always},
    {.offset = 744, .kind = K::Rect, .target = T::Rect, .first = 230, .rule = R::LeftNonZero},
    {.offset = 760, .kind = K::Rect, .target = T::Rect, .first = 0, .count = 32, .stride = 8},
    {.offset = 1016, .kind = K::Rect, .target = T::Rect, .first = 71, .rule = R::Always},
    {.offset = 1024,
     .kind = K::Text,
     .target = T::RectCode,
     .first = 0,
     .name = "rect_code_%d",
     .meaning = "code of the rectangle of the same number, kept upper-cased",
     .count = 16,
     .stride = 12,
     .name_first = 32,
     .size = 4},
    {.offset = 1028,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 32,
     .count = 16,
     .stride = 12,
     .rule = R::PositiveWithCode},
    {.offset = 1216,
     .kind = K::U16,
     .target = T::LinkedVariable,
     .name = "linked_variable_%d",
     .meaning = "script variable mirroring a player setting; 0 leaves its four rectangles invalid",
     .count = 4,
     .stride = 34,
     .name_first = 1},
    {.offset = 1218,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 48,
     .count = 4,
     .stride = 34,
     .step = 4,
     .rule = R::PositiveWithVariable},
    {.offset = 1226,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 49,
     .count = 4,
     .stride = 34,
     .step = 4,
     .rule = R::PositiveWithVariable},
    {.offset = 1234,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 50,
     .count = 4,
     .stride = 34,
     .step = 4,
     .rule = R::PositiveWithVariable},
    {.offset = 1242,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 51,
     .count = 4,
     .stride = 34,
     .step = 4,
     .rule = R::PositiveWithVariable},
    {.offset = 1352, .kind = K::Rect, .target = T::Rect, .first = 82, .count = 7, .stride = 8},
    {.offset = 1408, .kind = K::Rect, .target = T::Rect, .first = 64, .count = 7, .stride = 8},
    {.offset = 1464,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 275,
     .meaning = "its first byte is also the sound switch",
     .rule = R::LeftPositive},
    {.offset = 1472,
     .kind = K::I16,
     .target = T::Param,
     .first = 113,
     .meaning = "save/load screen layout",
     .count = 14,
     .stride = 2},
    {.offset = 1500,
     .kind = K::U8,
     .target = T::Param,
     .first = 131,
     .meaning = "save/load screen: slots show their own thumbnails"},
    {.offset = 1504,
     .kind = K::I16,
     .target = T::Param,
     .first = 127,
     .meaning = "thumbnail size and save/load layout",
     .count = 4,
     .stride = 2},
    {.offset = 1512,
     .kind = K::I16,
     .target = T::Param,
     .first = 132,
     .meaning = "save/load screen buttons",
     .count = 8,
     .stride = 2},
    {.offset = 1528,
     .kind = K::U8,
     .target = T::Param,
     .first = 178,
     .meaning = "save slot counts and pages",
     .count = 5,
     .stride = 1},
    {.offset = 1533,
     .kind = K::U8,
     .target = T::Param,
     .first = 175,
     .meaning = "save/load screen",
     .count = 3,
     .stride = 1},
    {.offset = 1536, .kind = K::Raw, .target = T::None, .meaning = "stored, not used", .size = 6},
    {.offset = 1544,
     .kind = K::U8,
     .target = T::Param,
     .first = 208,
     .meaning = "default of player setting G67"},
    {.offset = 1545,
     .kind = K::U8,
     .target = T::Param,
     .first = 209,
     .meaning = "default volume of G90..G94 in turn",
     .count = 5,
     .stride = 1},
    {.offset = 1552,
     .kind = K::I16,
     .target = T::Param,
     .first = 197,
     .meaning = "confirmation panel layout (201 choice menus, 202 not used)",
     .count = 7,
     .stride = 2},
    {.offset = 1568,
     .kind = K::U8,
     .target = T::Param,
     .first = 246,
     .meaning = "default of CFG_SCR, the display mode to start in"},
    {.offset = 1569,
     .kind = K::U8,
     .target = T::Param,
     .first = 247,
     .meaning = "default of G66, the right-click action"},
    {.offset = 1570,
     .kind = K::U8,
     .target = T::Param,
     .first = 248,
     .meaning = "default of G63, voice continues after a click"},
    {.offset = 1571,
     .kind = K::U8,
     .target = T::Param,
     .first = 249,
     .meaning = "default of G54, G55, G56 in turn",
     .count = 3,
     .stride = 1},
    {.offset = 1574,
     .kind = K::U8,
     .target = T::Param,
     .first = 252,
     .meaning = "default of SOUND_GLOBAL (G57)"},
    {.offset = 1575, .kind = K::U8, .target = T::Param, .first = 253, .meaning = "not used"},
    {.offset = 1576,
     .kind = K::U8,
     .target = T::Param,
     .first = 254,
     .meaning = "default of G48, G47, G46 in turn",
     .count = 3,
     .stride = 1},
    {.offset = 1579,
     .kind = K::U8,
     .target = T::Param,
     .first = 257,
     .meaning = "default of G69, the auto speed; 0 counts as 127"},
    {.offset = 1580,
     .kind = K::U8,
     .target = T::Param,
     .first = 258,
     .meaning = "default of G58, the text speed; 0 counts as 100"},
    {.offset = 1581,
     .kind = K::U8,
     .target = T::Param,
     .first = 259,
     .meaning = "default of G65, the skip style"},
    {.offset = 1582,
     .kind = K::U8,
     .target = T::Param,
     .first = 260,
     .meaning = "not used",
     .count = 2,
     .stride = 1},
    {.offset = 1584,
     .kind = K::U8,
     .target = T::SoundChannelValue,
     .name = "sound_channel_%d",
     .meaning = "sound channel value; 0 counts as 256",
     .count = 16,
     .stride = 1,
     .name_first = 1},
    {.offset = 1600, .kind = K::Rect, .target = T::Rect, .first = 73, .count = 9, .stride = 8},
    {.offset = 1672,
     .kind = K::I16,
     .target = T::ConfigurationSliderField,
     .name = "configuration_slider_%d",
     .meaning = "configuration screen slider",
     .count = 6,
     .stride = 2,
     .name_first = 1},
    {.offset = 1696,
     .kind = K::I16,
     .target = T::Param,
     .first = 140,
     .meaning = "save/load screen",
     .count = 24,
     .stride = 2},
    // 164, 167, 165, 168, 166, 169 in that order.
    {.offset = 1744,
     .kind = K::I16,
     .target = T::Param,
     .first = 164,
     .meaning = "save/load screen",
     .count = 3,
     .stride = 4},
    {.offset = 1746,
     .kind = K::I16,
     .target = T::Param,
     .first = 167,
     .meaning = "save/load screen",
     .count = 3,
     .stride = 4},
    {.offset = 1758,
     .kind = K::U8,
     .target = T::Param,
     .first = 170,
     .meaning = "save/load screen"},
    {.offset = 1759,
     .kind = K::U8,
     .target = T::Param,
     .first = 171,
     .meaning = "save/load screen (also parameter 172)",
     .index2 = 172},
    {.offset = 1760,
     .kind = K::I16,
     .target = T::Param,
     .first = 173,
     .meaning = "save/load screen",
     .count = 2,
     .stride = 2},
    {.offset = 1776,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 228,
     .count = 2,
     .stride = 8,
     .rule = R::LeftNonZero},
    {.offset = 1792,
     .kind = K::I16,
     .target = T::Param,
     .first = 98,
     .meaning = "backlog layout",
     .count = 14,
     .stride = 2},
    {.offset = 1820, .kind = K::U8, .target = T::Param, .first = 112, .meaning = "backlog"},
    {.offset = 1824,
     .kind = K::U32,
     .target = T::Param,
     .first = 183,
     .meaning = "text colour 0x00RRGGBB",
     .count = 8,
     .stride = 4},
    {.offset = 1856,
     .kind = K::U8,
     .target = T::ShortcutSwitch,
     .name = "shortcut_switch_%d",
     .meaning = "non-zero switches this keyboard shortcut off",
     .count = 6,
     .stride = 1,
     .name_first = 1},
    {.offset = 1872,
     .kind = K::I16,
     .target = T::Param,
     .first = 193,
     .meaning = "choice menus",
     .count = 2,
     .stride = 2},
    {.offset = 1876,
     .kind = K::U8,
     .target = T::Param,
     .first = 195,
     .meaning = "choice menus (196 not used)",
     .count = 2,
     .stride = 1},
    {.offset = 1888,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 231,
     .rule = R::LeftNonZeroWithNext},
    {.offset = 1896, .kind = K::Rect, .target = T::Rect, .first = 232, .rule = R::ThroughPrevious},
    {.offset = 1904,
     .kind = K::Rect,
     .target = T::Rect,
     .first = 233,
     .count = 7,
     .stride = 8,
     .rule = R::LeftNonZero},
    {.offset = 2016,
     .kind = K::U8,
     .target = T::Param,
     .first = 214,
     .meaning = "sound, system menu, configuration",
     .count = 32,
     .stride = 1},
};

// Field width in bytes: 8 for a rect, which holds four int16 coordinates; Text and Raw have no
// fixed width and use the row's size. The trailing return is reached only for a value outside the
// enum.
uint16_t kind_size(K kind, uint16_t size) {
  switch (kind) {
    case K::U8:
    case K::I8:
      return 1;
    case K::U16:
    case K::I16:
      return 2;
    case K::U32:
      return 4;
    case K::Rect:
      return 8;
    case K::Text:
    case K::Raw:
      return size;
  }
  return size;
}

// Text of a rect rule, used for field descriptions only; apply_rect_rules in the decoder applies
// the rules themselves.
const char* rule_meaning(R rule) {
  switch (rule) {
    case R::Positive:
      return "valid when all four are greater than 0";
    case R::Always:
      return "always valid";
    case R::LeftNonZero:
      return "valid when left is not 0";
    case R::LeftPositive:
      return "valid when left is greater than 0";
    case R::PositiveWithCode:
      return "valid when all four are greater than 0 and its code is not empty";
    case R::PositiveWithVariable:
      return "valid when all four are greater than 0 and its linked variable is not 0";
    case R::LeftNonZeroWithNext:
      return "when left is not 0, this and the next rectangle are valid";
    case R::ThroughPrevious:
      return "valid only through the rectangle before it";
  }
  return "";
}

// Raw fields are named by offset, Param and Rect fields by their index, and others by the row's
// pattern. E.g. hero_name_%d with name_first 1 gives hero_name_1..hero_name_4 for i = 0..3, and
// the row at 1218 with first 48 and step 4 gives rect_48, rect_52, rect_56 and rect_60.
std::string field_name(const Row& row, int number) {
  if (row.kind == K::Raw) return "unused_" + std::to_string(row.offset);
  if (row.target == T::Param) return "param_" + std::to_string(number);
  if (row.target == T::Rect) return "rect_" + std::to_string(number);
  std::string name = row.name;
  size_t hole = name.find("%d");
  // A plain name such as face_field_5 has no hole and is returned as is.
  if (hole != std::string::npos) name.replace(hole, 2, std::to_string(number));
  return name;
}

// For rects the description leads with the coordinate order and the rule text, then adds the row's
// own meaning when it is non-empty, as for rect 275.
std::string field_meaning(const Row& row) {
  if (row.kind != K::Rect) return row.meaning;
  std::string meaning = "left, top, right, bottom; ";
  meaning += rule_meaning(row.rule);
  if (*row.meaning) meaning += std::string("; ") + row.meaning;
  return meaning;
}

// Describes the unnamed bytes [offset, end), e.g. unused_2048 for 2048..4096; expand_rows calls it
// only when end is past offset.
ParamField unused_field(uint16_t offset, uint16_t end) {
  ParamField f;
  f.offset = offset;
  f.size = uint16_t(end - offset);
  f.name = "unused_" + std::to_string(offset);
  f.meaning = "not read";
  return f;
}

// Expands each row into count fields, sorts them by offset and walks them with a cursor, inserting
// an unused field for each gap and throwing on overlap. The result has no holes from byte 0 and is
// padded to kGameParamsReadSize at the end.
std::vector<ParamField> expand_rows() {
  std::vector<ParamField> fields;
  for (const Row& row : kRows) {
    for (int i = 0; i < row.count; ++i) {
      ParamField f;
      // E.g. the music-track row at 384 gives field i at 384 + 2i, with indices 0..31.
      f.offset = uint16_t(row.offset + i * row.stride);
      f.kind = row.kind;
      // Numeric kinds ignore row.size here, so a size set on a numeric row has no effect.
      f.size = kind_size(row.kind, row.size);
      f.target = row.target;
      // Index and name number both advance by step: the row at 1226 with first 49 and step 4 fills
      // rects 49, 53, 57 and 61.
      f.index = int16_t(row.first + i * row.step);
      // index2 and rule are copied to every field of the row; only single rows set index2.
      f.index2 = row.index2;
      f.rule = row.rule;
      int number = (row.name_first < 0 ? row.first : row.name_first) + i * row.step;
      f.name = field_name(row, number);
      // Every field of a row shares its meaning text; only the name tells them apart.
      f.meaning = field_meaning(row);
      fields.push_back(std::move(f));
    }
  }
  // Sorting makes the listing order of kRows irrelevant and lets the decoder's rule pass see rect
  // 231 before 232.
  std::sort(fields.begin(), fields.end(),
            [](const ParamField& a, const ParamField& b) { return a.offset < b.offset; });

  // Fill every range no row names with a raw field, so the table covers the whole buffer.
  std::vector<ParamField> covered;
  // at is the first byte not yet covered; it starts at 0, so any bytes before the lowest field
  // also become an unused field.
  uint16_t at = 0;
  for (ParamField& f : fields) {
    // Raised when a field starts before the previous one ends, e.g. a row whose stride is smaller
    // than its kind's width; it surfaces on the first call of game_param_fields.
    if (f.offset < at) throw std::logic_error("parameter file layout overlaps at " + f.name);
    // E.g. the two-byte param 50 ends at 608 and the next field starts at 609, so byte 608 becomes
    // unused_608.
    if (f.offset > at) covered.push_back(unused_field(at, f.offset));
    // The cursor moves to the field's end; text and raw fields advance by their own size.
    at = uint16_t(f.offset + f.size);
    covered.push_back(std::move(f));
  }
  // The last named field, 32 bytes from 2016, ends at 2048, so 2048..4096 becomes one unused
  // field.
  if (at < kGameParamsReadSize) covered.push_back(unused_field(at, kGameParamsReadSize));
  return covered;
}

}  // namespace

// Built on the first call and kept for the program's life; the static local's initialisation runs
// once even under concurrent first calls, so references and pointers into it stay valid.
const std::vector<ParamField>& game_param_fields() {
  static const std::vector<ParamField> fields = expand_rows();
  return fields;
}

const ParamField* find_game_param_field(std::string_view name) {
  // The map keys are views of the names inside the static field list, and the values point at its
  // elements; both stay valid because that list is never changed. On a repeated name, emplace
  // keeps the first field.
  static const std::unordered_map<std::string_view, const ParamField*> by_name = [] {
    std::unordered_map<std::string_view, const ParamField*> map;
    for (const ParamField& f : game_param_fields()) map.emplace(f.name, &f);
    return map;
  }();
  auto it = by_name.find(name);
  // Unknown names give null.
  return it == by_name.end() ? nullptr : it->second;
}

// Bounds a value of the kind can hold, per coordinate for Rect; Text and Raw get {0, 0}, as they
// hold no number.
NumberRange number_range(FieldKind kind) {
  switch (kind) {
    case K::U8:
      return {0, 0xFF};
    case K::I8:
      return {-0x80, 0x7F};
    case K::U16:
      return {0, 0xFFFF};
    case K::I16:
    case K::Rect:
      return {-0x8000, 0x7FFF};
    case K::U32:
      return {0, 0xFFFFFFFF};
    case K::Text:
    case K::Raw:
      break;
  }
  return {0, 0};
}

// Little-endian decode of one value, with signed kinds sign-extended: byte FF reads as 255 for U8
// and -1 for I8, and bytes 00 80 read as -32768 for I16. Rect reads one coordinate, so callers
// pass the address of each of the four.
int64_t read_number(FieldKind kind, const uint8_t* at) {
  switch (kind) {
    case K::U8:
      return at[0];
    case K::I8:
      return int8_t(at[0]);
    case K::U16:
      return uint16_t(at[0] | at[1] << 8);
    case K::I16:
    case K::Rect:
      // Rect shares the I16 decoding, since each coordinate is a signed 16-bit value.
      return int16_t(uint16_t(at[0] | at[1] << 8));
    case K::U32:
      // Each byte is widened to uint32 before shifting; shifting the int-promoted byte 0x80 left
      // by 24 would overflow a signed int.
      return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    case K::Text:
    case K::Raw:
      break;
  }
  // Text and Raw hold no number and read as 0.
  return 0;
}

void write_number(FieldKind kind, uint8_t* at, int64_t value) {
  // Rect writes one 2-byte coordinate, like read_number; Text and Raw get width 0 from kind_size
  // and write nothing.
  uint16_t size = kind == K::Rect ? 2 : kind_size(kind, 0);
  // Keeps the low bytes of the two's-complement value: -2 as I16 writes FE FF, and 256 as U8
  // writes 00.
  for (uint16_t i = 0; i < size; ++i) at[i] = uint8_t(uint64_t(value) >> (8 * i));
}

}  // namespace zefr
