/*
 * Decodes the parameter file in three passes over a zero-padded copy of its first 4096 bytes.
 * store_field copies each field of the shared layout table into the member its target and index
 * pick. apply_conversions then turns size codes, percentages and zero placeholders into working
 * values, and apply_rect_rules sets the rectangles' valid flags last. text_slot and number_slot
 * map targets to members, so offsets live only in the layout table.
 */
#include "state/game_params.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "state/game_params_layout.h"

namespace zefr {
namespace {

using Buffer = std::array<uint8_t, kGameParamsReadSize>;

// Screen sizes indexed by screen_size_code 0..3; any other code leaves the stored width and
// height.
struct ScreenSize {
  int32_t width, height;
};
constexpr ScreenSize kScreenSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}};

// The text in a field: its bytes up to the first zero, or the whole field when none.
std::string field_text(const Buffer& buf, const ParamField& f) {
  auto begin = buf.begin() + f.offset;
  auto end = begin + f.size;
  return std::string(begin, std::find(begin, end, uint8_t(0)));
}

// Upper-cases ASCII letters, stepping over the second byte of Shift-JIS double-byte
// characters so that their trail bytes are never changed.
std::string upper_sjis(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Lead bytes 0x81..0x9F and 0xE0..0xFC skip the byte after them; a lead byte at the very end
    // just ends the loop.
    auto c = uint8_t(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))
      ++i;
    else if (c >= 'a' && c <= 'z')
      text[i] = char(c - 'a' + 'A');
  }
  return text;
}

// Returns the string member a Text field fills, or null when its target has no string member.
std::string* text_slot(GameParams& gp, const ParamField& f) {
  switch (f.target) {
    case FieldTarget::DefaultSubKey:
      return &gp.default_sub_key;
    case FieldTarget::WindowCaption:
      return &gp.window_caption;
    case FieldTarget::SettingsSubKey:
      return &gp.settings_sub_key;
    case FieldTarget::SettingsSection:
      return &gp.settings_section;
    case FieldTarget::RectCode:
      return &gp.rect_code.at(f.index);
    default:
      return nullptr;
  }
}

int32_t* number_slot(GameParams& gp, const ParamField& f) {
  switch (f.target) {
    case FieldTarget::Param:
      return &gp.param.at(f.index);
    case FieldTarget::ScreenWidth:
      return &gp.screen_width;
    case FieldTarget::ScreenHeight:
      return &gp.screen_height;
    case FieldTarget::ScreenSizeCode:
      return &gp.screen_size_code;
    case FieldTarget::MusicTrackValue:
      return &gp.music_track_values.at(f.index);
    case FieldTarget::FaceField:
      return &gp.face_fields.at(f.index);
    case FieldTarget::MessageValueA:
      return &gp.message_value_a;
    case FieldTarget::MessageValueB:
      return &gp.message_value_b;
    case FieldTarget::RightClickFunction:
      return &gp.right_click_function;
    case FieldTarget::ConfigurationField:
      return &gp.configuration_field;
    case FieldTarget::SoundLayout:
      return &gp.sound_layout;
    case FieldTarget::WindowSkinField:
      return &gp.window_skin_field;
    case FieldTarget::ButtonBarField:
      return &gp.button_bar_field;
    case FieldTarget::LinkedVariable:
      return &gp.linked_variable.at(f.index);
    case FieldTarget::SoundChannelValue:
      return &gp.sound_channel_values.at(f.index);
    case FieldTarget::ConfigurationSliderField:
      return &gp.configuration_slider_fields.at(f.index);
    case FieldTarget::ShortcutSwitch:
      return &gp.shortcut_switches.at(f.index);
    default:
      return nullptr;
  }
}

void store_field(GameParams& gp, const Buffer& buf, const ParamField& f) {
  const uint8_t* at = buf.data() + f.offset;
  switch (f.kind) {
    case FieldKind::Raw:
      return;
    case FieldKind::Text:
      // Hero name i fills both current name i and its default i+10, e.g. the row's third name goes
      // to param_text 2 and 12.
      if (f.target == FieldTarget::HeroName) {
        gp.param_text.at(f.index) = field_text(buf, f);
        gp.param_text.at(f.index + kParamDefaultHeroName1) = field_text(buf, f);
      } else if (std::string* text = text_slot(gp, f)) {
        *text = field_text(buf, f);
      }
      return;
    case FieldKind::Rect: {
      LayoutRect& r = gp.rect.at(f.index);
      // A rectangle is four little-endian int16 values (left, top, right, bottom) at byte offsets
      // 0, 2, 4 and 6 of its 8-byte field.
      r.left = int32_t(read_number(f.kind, at));
      r.top = int32_t(read_number(f.kind, at + 2));
      r.right = int32_t(read_number(f.kind, at + 4));
      r.bottom = int32_t(read_number(f.kind, at + 6));
      return;
    }
    default:
      // u32 colours above 0x7FFFFFFF keep their bits in the signed parameter.
      int32_t value = int32_t(uint32_t(read_number(f.kind, at)));
      // A null slot drops the value.
      if (int32_t* slot = number_slot(gp, f)) *slot = value;
      // index2 copies the same value to a second parameter, e.g. the byte at offset 588 fills both
      // parameter 85 and 94.
      if (f.target == FieldTarget::Param && f.index2 >= 0) gp.param.at(f.index2) = value;
      return;
  }
}

bool all_positive(const LayoutRect& r) {
  return r.left > 0 && r.top > 0 && r.right > 0 && r.bottom > 0;
}

// Sets the valid flags by each rectangle's rule; runs after every field is stored, since some
// rules look at codes and variables read elsewhere in the file.
void apply_rect_rules(GameParams& gp) {
  // Reset first, so rectangles no row covers stay invalid, and 232 is valid only when 231's rule
  // sets it; fields come in offset order, so 231 (at 1888) is handled before 232 (at 1896).
  for (LayoutRect& r : gp.rect) {
    r.valid = false;
    r.state = 0;
  }
  for (const ParamField& f : game_param_fields()) {
    if (f.kind != FieldKind::Rect) continue;
    LayoutRect& r = gp.rect.at(f.index);
    switch (f.rule) {
      case RectRule::Positive:
        r.valid = all_positive(r);
        break;
      case RectRule::Always:
        r.valid = true;
        break;
      case RectRule::LeftNonZero:
        r.valid = r.left != 0;
        break;
      case RectRule::LeftPositive:
        r.valid = r.left > 0;
        break;
      case RectRule::PositiveWithCode:
        // Rects 32..47 pair with rect_code 0..15, so rect 40 needs code 8 to be non-empty.
        r.valid = all_positive(r) && !gp.rect_code.at(f.index - 32).empty();
        break;
      case RectRule::PositiveWithVariable:
        // Rects 48..63 come in fours per linked variable: rect 53 gives (53-48)/4 = 1, so it needs
        // linked_variable 1 to be non-zero.
        r.valid = all_positive(r) && gp.linked_variable.at((f.index - 48) / 4) != 0;
        break;
      case RectRule::LeftNonZeroWithNext:
        r.valid = r.left != 0;
        gp.rect.at(f.index + 1).valid = r.valid;
        break;
      case RectRule::ThroughPrevious:
        break;
    }
  }
}

// The conversions that follow the plain copy: screen size code, scaled sprite values and the
// values whose 0 stands for a default.
void apply_conversions(GameParams& gp) {
  for (std::string& code : gp.rect_code) code = upper_sjis(code);

  // The code is an unsigned byte, so only 0..3 replace the size; code 4 keeps screen_width and
  // screen_height as read.
  if (gp.screen_size_code >= 0 && gp.screen_size_code < int32_t(std::size(kScreenSizes))) {
    gp.screen_width = kScreenSizes[gp.screen_size_code].width;
    gp.screen_height = kScreenSizes[gp.screen_size_code].height;
  }
  // Percent to pixels of the height just set, truncating: 50 with a height of 600 gives 300.
  gp.param[kParamSpriteBaseline] = gp.param[kParamSpriteBaseline] * gp.screen_height / 100;
  // Only source 1 holds percentages; e.g. centre 25 on an 800-wide screen becomes 200.
  if (gp.param[kParamLineUpSource] == 1) {
    for (int i = 0; i < 15; ++i) {
      int32_t& centre = gp.param[kParamLineUpCentre1 + i];
      centre = centre * gp.screen_width / 100;
    }
  }

  auto zero_counts_as = [](int32_t& value, int32_t fallback) {
    if (value == 0) value = fallback;
  };
  zero_counts_as(gp.message_value_a, 10);
  zero_counts_as(gp.message_value_b, 7);
  zero_counts_as(gp.param[kParamDefaultAutoSpeed], 127);
  zero_counts_as(gp.param[kParamDefaultTextSpeed], 100);
  for (int32_t& value : gp.sound_channel_values) zero_counts_as(value, 256);

  // Rect 275's left was read as a signed int16, so masking recovers the raw byte at 1464: bytes FF
  // FF read as -1 and give 255.
  gp.sound_switch = gp.rect[kRectSoundSwitch].left & 0xFF;
}

}  // namespace

std::string_view GameParams::sub_key() const {
  return settings_sub_key.empty() ? default_sub_key : settings_sub_key;
}

std::string_view GameParams::section() const {
  return settings_section.empty() ? window_caption : settings_section;
}

// Any stored byte is cast through unchanged, including values 3..255 that match no named mode.
WindowResizeMode GameParams::window_resize_mode() const {
  return WindowResizeMode(param[kParamWindowResizeMode]);
}

GameParams decode_game_params(std::span<const uint8_t> bytes) {
  Buffer buf{};
  // Shorter input leaves the rest of the zero-initialised buffer at 0; anything past 4096 bytes is
  // ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), buf.size()), buf.begin());

  GameParams gp;
  for (const ParamField& f : game_param_fields()) store_field(gp, buf, f);
  // Conversions come before the rectangle rules; the rules test rect codes only for emptiness,
  // which upper-casing keeps, and read no value the conversions change.
  apply_conversions(gp);
  apply_rect_rules(gp);
  return gp;
}

LoadedGameParams load_game_params(const std::string& game_dir) {
  std::string path = game_dir.empty() ? std::string(kGameParamsFileName)
                                      : game_dir + "/" + std::string(kGameParamsFileName);
  LoadedGameParams loaded;
  std::vector<uint8_t> bytes;
  std::string error;
  // On failure params stay default-constructed, not decoded, so fallbacks such as message_value_a
  // 10 are not applied.
  if (!read_file_head(path, kGameParamsReadSize, bytes, error)) {
    loaded.status = GameParamsLoad::CannotOpen;
    loaded.error = "cannot open " + error;
    return loaded;
  }
  loaded.status = GameParamsLoad::Ok;
  loaded.params = decode_game_params(bytes);
  return loaded;
}

}  // namespace zefr
