// The game parameter file "_CONFIG.ZFR": one fixed-layout file per game that gives its title
// texts and settings-store names, its screen size, its fonts and the geometry of its system
// screens. It is decoded once at start-up into three targets: the 300 game parameters, the 300
// layout rectangles and a few single fields. Screens look their values up by number.
//
// Every byte sequence is a valid parameter file: the first 4096 bytes are read, missing bytes
// count as 0, and the decoder never fails. Texts stay in their stored Shift-JIS bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zefr {

inline constexpr std::string_view kGameParamsFileName = "_CONFIG.ZFR";
inline constexpr size_t kGameParamsReadSize = 4096;  // bytes read from the file's start
inline constexpr int kParamCount = 300;
inline constexpr int kParamTextCount = 14;  // parameters 0..13 are texts
inline constexpr int kLayoutRectCount = 300;

// Parameter numbers the main loop and start-up read directly.
enum Param : int {
  kParamHeroName1 = 0,  // 0..3 current hero names, 10..13 their defaults
  kParamDefaultHeroName1 = 10,
  kParamDefaultFont = 14,  // 0 "ＭＳ 明朝", 1 "ＭＳ ゴシック"
  kParamPreferMeiryo = 15,
  kParamFontSize = 16,
  kParamSpeakerBracketMode = 51,
  kParamTextWaitMode = 93,
  kParamWindowResizeMode = 95,  // 0 free, 1 fixed, 2 enlarge only
  kParamHeartBitmap = 191,
  kParamSpriteBaseline = 206,    // already scaled to pixels of H
  kParamDefaultAutoSpeed = 257,  // G69's default, 127 when the file holds 0
  kParamDefaultTextSpeed = 258,  // G58's default, 100 when the file holds 0
  kParamLineUpCentre1 = 278,     // 278..292, already in pixels when the source is percent
  kParamLineUpSource = 293,      // 0 computed defaults, 1 percent of W, other values pixels
};

// Any other stored value is kept as it is; it matches none of the three.
enum class WindowResizeMode : int { Free = 0, Fixed = 1, EnlargeOnly = 2 };

// Rectangle 275, whose first byte is also the sound switch.
inline constexpr int kRectSoundSwitch = 275;

// One layout rectangle: a screen draws the part of its picture inside it and uses it as the
// hit area of a button or slider. `state` is the screens' own per-entry word, 0 at start.
struct LayoutRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool valid = false;
  int32_t state = 0;

  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

struct GameParams {
  // Texts, as stored (Shift-JIS), each cut at its first zero byte or at its field's end.
  std::string default_sub_key;   // used when settings_sub_key is empty
  std::string window_caption;    // window title; used when settings_section is empty
  std::string settings_sub_key;  // the game's place in the settings store
  std::string settings_section;

  // Parameters 0..13 are texts (hero names); the numbers live in `param`, whose entries
  // 0..13 stay 0. Entries the file does not fill are 0.
  std::array<std::string, kParamTextCount> param_text{};
  std::array<int32_t, kParamCount> param{};
  std::array<LayoutRect, kLayoutRectCount> rect{};

  // Screen size in pixels, after the size code is applied.
  int32_t screen_width = 0;
  int32_t screen_height = 0;
  int32_t screen_size_code = 0;  // 0 640x480, 1 800x600, 2 1024x768, 3 1280x720, else stored

  std::array<int32_t, 32> music_track_values{};  // loop start in ms of music tracks 1..32
  std::array<int32_t, 5> face_fields{};          // face placement (two of them signed)
  int32_t message_value_a = 0;                   // 0 in the file counts as 10
  int32_t message_value_b = 0;                   // 0 in the file counts as 7
  int32_t right_click_function = 0;  // right-click option 3: 0 configuration, 1 panic, 2 auto
  int32_t configuration_field = 0;
  int32_t sound_layout = 0;  // 0 old volumes G90..G94, non-zero per-class volumes G71..G80
  int32_t window_skin_field = 0;
  int32_t button_bar_field = 0;
  std::array<std::string, 16> rect_code{};         // codes of rectangles 32..47, upper-cased
  std::array<int32_t, 4> linked_variable{};        // script variables mirroring player settings
  int32_t sound_switch = 0;                        // byte 1464 alone, the low byte of rect 275
  std::array<int32_t, 16> sound_channel_values{};  // 0 in the file counts as 256
  std::array<int32_t, 6> configuration_slider_fields{};
  std::array<int32_t, 6> shortcut_switches{};  // non-zero switches a keyboard shortcut off

  // The settings store's place for this game: the sub-key, or the first text when it is
  // empty; the section, or the window caption when it is empty.
  std::string_view sub_key() const;
  std::string_view section() const;
  WindowResizeMode window_resize_mode() const;
};

// Decodes a parameter file's bytes. Only the first kGameParamsReadSize bytes count; a shorter
// file reads as if padded with zeros. Never fails and never reads outside `bytes`.
GameParams decode_game_params(std::span<const uint8_t> bytes);

enum class GameParamsLoad { Ok, CannotOpen };

struct LoadedGameParams {
  GameParamsLoad status = GameParamsLoad::CannotOpen;
  GameParams params;
  std::string error;  // why the file could not be opened, naming its path
};

// Reads and decodes "_CONFIG.ZFR" in `game_dir` (the current directory when empty).
LoadedGameParams load_game_params(const std::string& game_dir);

}  // namespace zefr
