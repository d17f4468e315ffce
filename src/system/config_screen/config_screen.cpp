// The configuration screen over the scene: opening with a copy of the settings, the pointer
// over the numbered controls, clicks and drags that change the settings at once, closing by
// applying or cancelling, the reset to the game's defaults, and the drawing of the page with
// its lit controls and slider knobs.
#include "system/config_screen/config_screen.h"

#include <algorithm>

#include "archive/picture_load.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "script/fields.h"
#include "sound/sound.h"
#include "state/new_game.h"
#include "state/system_values.h"
#include "system/config_screen/config_controls.h"
#include "system/config_screen/config_layout.h"
#include "system/menus/system_menus.h"
#include "system/save/system_save.h"
#include "system/save_screen/save_screen.h"
#include "system/screen_drawables.h"
#include "text/message_display.h"
#include "text/window_fade.h"
#include "text/window_layout.h"

namespace zefr {

using namespace config;

namespace {

constexpr int kOpenSound = 5, kCloseSound = 2, kApplySound = 3, kClickSound = 1;
constexpr int kWindowMenuAllOff = 3;
constexpr int kLockoutFrames = 10;
constexpr int kOpenTransition = 1;  // a quick cross-fade from the scene to the screen
constexpr int kHoverAlpha = 128;
// The loop sound and background voice a test replaces are not brought back at closing yet.
constexpr std::string_view kSoundBackAfterTests =
    "the game's own sound back after the configuration screen's sound tests";
constexpr int kPartBody = 0, kPartMinus = 1, kPartPlus = 2;
constexpr int kStep = 16;

// Settings the reset puts back from the parameter file (G, parameter).
constexpr std::pair<int, int> kResetFromParams[] = {
    {66, 247}, {63, 248}, {54, 249}, {55, 250}, {56, 251}, {57, 252},
    {48, 254}, {47, 255}, {46, 256}, {69, 257}, {58, 258}, {65, 259},
    {67, 208}, {90, 209}, {91, 210}, {92, 211}, {93, 212}, {94, 213},
};
constexpr int kResetCleared[] = {61, 62, 64, 68, 53, 52, 95, 96, 97,
                                 98, 70, 86, 87, 88, 89, 45, 81};
constexpr int kCharacterVolumes = 10, kCharacterVolumeParams = 214, kCharacters = 32;

Image picture(const Engine& e, std::string_view name) {
  LoadedPicture loaded = load_picture_quiet(e.archives, name);
  return loaded.ok() ? std::move(loaded.image) : Image{};
}

// The picture of slot `i`: the page set, the text sample's background, then the marks.
std::string picture_name(int i) {
  static constexpr std::string_view kPageSet[] = {"sys_cfg1", "sys_cfg2", "sys_cfg3", "sys_cfg4",
                                                  "sys_cfg_sample"};
  if (i < kCfgPicMark) return std::string(kPageSet[i]);
  return "CFG_OM" + std::to_string(i - kCfgPicMark + 1);
}

// A control is there when its rectangle is valid and not empty (the parameter file keeps some
// rectangles valid at all zeros) and its number has a meaning.
bool exists(const Engine& e, int n) {
  if (n < 0 || n >= kConfigControls) return false;
  const LayoutRect& r = e.params.rect[size_t(n)];
  return r.valid && r.width() > 0 && r.height() > 0 && control_range(n) != nullptr;
}

// A bar slider has no knob to keep clear of the edges.
int knob_width(const Engine& e) {
  return volume_bar_step(e) > 0 ? 0 : e.config_screen.pictures[kCfgPicKnob].width;
}

void follow(Engine& e, int what) {
  if ((what & kSoundLevels) != 0) {
    apply_mute_settings(e, e.sound);
    apply_volumes(e, e.sound);
  }
  if ((what & kWindowColour) != 0) reload_window_frame(e);
  if ((what & kWindowOpacity) != 0) refresh_window_opacity(e);
}

// A slider takes its value from the pointer, or steps by 16 from its minus or plus button.
void slide(Engine& e, int n, int part) {
  const Range* r = control_range(n);
  if (r == nullptr || r->kind != Kind::kSlider) return;
  const LayoutRect& rect = e.params.rect[size_t(n)];
  int32_t& value = e.vars.g[size_t(r->setting + r->step * (n - r->first))];
  if (part == kPartMinus)
    value = std::max(value - kStep, 0);
  else if (part == kPartPlus)
    value = std::min(value + kStep, 255);
  else
    value = slider_value(e.input.mouse_x, rect.left, rect.right, knob_width(e));
  copy_to_following_filters(e, n);
  follow(e, r->follow);
}

void unbuilt(Engine& e, std::string_view what) {
  gfx::report_unbuilt_step(e, what);
}

// Buttons and tests.
void act(Engine& e, int n) {
  SoundState& sound = e.sound;
  switch (n) {
    case kActVoiceTest:
      play_voice(e, sound, voice_test_name(e));
      return;
    case kActFontChooser:
      return unbuilt(e, "the configuration screen's font chooser");
    case kActApply:
    case kActCancel:
      return close_config_screen(e, n == kActCancel);
    case kActReset:
      return reset_player_settings(e);
    case kActApplyTitle:
    case kActApplyExit:
      close_config_screen(e, false);
      return open_panel(e, n == kActApplyTitle ? kPanelTitle : kPanelExit);
    case kActApplySave:
    case kActApplyLoad:
      close_config_screen(e, false);
      return open_save_screen(e, n == kActApplyLoad);
    case kActEffectTest:
      return play_effect(e, sound, "SE_TEST");
    case kActEffectTest + 1:
      unbuilt(e, kSoundBackAfterTests);
      return play_loop(e, sound, "LPSE_TEST", 0);
    case kActSoundTests + 1:
      return play_effect(e, sound, volume_test_name(e, "VOL_TEST_SE", "TEST_SE"));
    case kActSoundTests + 2:
      unbuilt(e, kSoundBackAfterTests);
      return play_loop(e, sound, volume_test_name(e, "VOL_TEST_LPSE", "TEST_LPSE"), 0);
    case kActSoundTests + 3:
      return play_interface_sound(e, sound, 1);
    case kActSoundTests + 4:
      unbuilt(e, kSoundBackAfterTests);
      return play_background_voice(e, sound, volume_test_name(e, "VOL_TEST_BGCV", "TEST_BGCV"));
    case kActOpaqueOff:
      e.vars.g[67] = 0;
      return follow(e, kWindowOpacity);
    case kActPreset:
      for (const auto& [g, value] : {std::pair{49, 1}, {62, 1}, {55, 1}, {65, 1}, {58, 255}})
        e.vars.g[size_t(g)] = value;
      return follow(e, kWindowColour);
    case kActTextSample:
      return;
    default:
      if (n == kActVoicePage) return unbuilt(e, "the configuration screen's voice page");
      if (n >= kActFilterTest && n < kActFilterTest + 32) {
        if (const std::string name = filter_test_voice(e, n - kActFilterTest); !name.empty())
          play_voice(e, sound, name);
        return;
      }
      // The voice test button: the first voice VOL_TEST_CV names; taking the further names in
      // turn is not built yet.
      if (several_test_voices(e))
        unbuilt(e, "the configuration screen's turns through the test voices");
      play_voice(e, sound, volume_test_name(e, "VOL_TEST_CV", "TEST_CV"));
      return;
  }
}

bool click_sound(int n) {
  return (n <= 86 && n != kActVoiceTest && n != kActApply && n != kActCancel) ||
         (n >= 164 && n <= 269);
}

bool holds(const LayoutRect& r, int x, int y) {
  return r.valid && x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

struct Hovered {
  int control = 0;  // 0 none, else the number + 1
  int part = kPartBody;
};

// The first control under the pointer; a slider that does not hold it offers its minus, then
// its plus button.
Hovered hovered_at(const Engine& e, int x, int y) {
  for (int n = 0; n < kConfigControls; ++n) {
    if (!exists(e, n)) continue;
    const LayoutRect& r = e.params.rect[size_t(n)];
    if (holds(r, x, y)) return {n + 1, kPartBody};
    if (control_range(n)->kind != Kind::kSlider) continue;
    const StepButtons b = step_buttons(e, n);
    if (holds(minus_button(r, b), x, y)) return {n + 1, kPartMinus};
    if (holds(plus_button(r, b), x, y)) return {n + 1, kPartPlus};
  }
  return {};
}

// The rectangle that shows the hovered part: the control, or its minus or plus button.
LayoutRect hovered_rect(const Engine& e, const ConfigScreen& s) {
  const int n = s.hovered - 1;
  const LayoutRect& r = e.params.rect[size_t(n)];
  if (s.part == kPartMinus) return minus_button(r, step_buttons(e, n));
  if (s.part == kPartPlus) return plus_button(r, step_buttons(e, n));
  return r;
}

}  // namespace

void reset_player_settings(Engine& e) {
  auto& g = e.vars.g;
  for (const auto& [setting, param] : kResetFromParams)
    g[size_t(setting)] = e.params.param[size_t(param)];
  for (int setting : kResetCleared) g[size_t(setting)] = 0;
  for (int n = 0; n < kCharacters; ++n)
    g[size_t(kCharacterVolumes + n)] = e.params.param[size_t(kCharacterVolumeParams + n)];
  // A voice filter's own default volume wins: FLTnn:name,x,y,volume.
  for (const std::string& line : e.system_menus.system_lines) {
    const std::string_view key = field(line, 0);
    if (key.size() != 5 || !key.starts_with("FLT") || field(line, 4).empty()) continue;
    const int n = (key[3] - '0') * 10 + (key[4] - '0');
    if (n >= 0 && n < kCharacters) g[size_t(kCharacterVolumes + n)] = field_number(line, 4);
  }
  follow(e, kSoundLevels | kWindowColour | kWindowOpacity);
}

void open_config_screen(Engine& e, bool from_window_menu) {
  Modes& m = e.modes;
  if (m.overlay >= kOverlayBacklogFull || animation_playing(e)) return;
  if (m.overlay == kOverlayWindowHidden) {
    open_window(e, 0);
    m.overlay = kOverlayNone;
  }
  ConfigScreen& s = e.config_screen;
  set_window_menu_state(e, kWindowMenuAllOff);
  finish_typing(e);
  if (!from_window_menu) start_transition(e, kOpenTransition);
  play_interface_sound(e, e.sound, kOpenSound);
  for (int i = 0; i < kCfgPicCount; ++i) {
    s.pictures[size_t(i)] = picture(e, picture_name(i));
    remake_screen_drawable(e, s.drawables[size_t(i)], s.pictures[size_t(i)]);
  }
  read_linked_variables(e);
  std::copy_n(e.vars.g.begin(), kPlayerSettings, s.saved.begin());
  s.saved_display_mode = m.display_mode;
  s.hovered = s.part = s.lockout = 0;
  s.dragging = false;
  m.overlay = kOverlayConfig;
  if (text_sample_style(e) == 0 || (exists(e, kActTextSample) && text_sample_style(e) < 0))
    unbuilt(e, "the configuration screen's text sample");
  if (asks_for_marks(e)) unbuilt(e, "the configuration screen's CFG_OM marks");
}

void close_config_screen(Engine& e, bool cancel) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig) return;
  for (int32_t& d : s.drawables) free_screen_drawable(e, d);
  s.pictures = {};
  e.modes.overlay = kOverlayNone;
  set_window_menu_state(e, 0);
  Settings& st = e.settings;
  std::string error;
  bool written = st.game_place.write_int(st.section, "SOUND_GLOBAL", e.vars.g[57], error);
  if (cancel) {
    play_interface_sound(e, e.sound, kCloseSound);
    std::copy(s.saved.begin(), s.saved.end(), e.vars.g.begin());
    if (e.modes.display_mode != s.saved_display_mode) set_display_mode(e, s.saved_display_mode);
    follow(e, kSoundLevels | kWindowColour | kWindowOpacity);
  } else {
    play_interface_sound(e, e.sound, kApplySound);
    written = written &&
              st.game_place.write_int(st.section, "CFG_SCR", e.modes.display_mode, error) &&
              st.game_place.write_int(st.section, "MOVIE_TYPE", e.vars.g[52], error);
  }
  if (!written) std::fprintf(stderr, "zefr: the settings were not kept: %s\n", error.c_str());
  mirror_linked_variables(e);
  stop_voice(e, e.sound);
  stop_effect(e, e.sound);
  write_system_save(e, FlagWrite::kMerge);
  s.hovered = 0;
  s.dragging = false;
}

void config_screen_hover(Engine& e) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig || s.lockout > 0) return;
  const Hovered h = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  s.hovered = h.control;
  s.part = h.part;
  // A held slider follows the pointer; its buttons step once per press.
  if (s.dragging && s.hovered > 0 && s.part == kPartBody) slide(e, s.hovered - 1, kPartBody);
}

void config_screen_click(Engine& e, int buttons) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig || s.lockout > 0) return;
  if ((buttons & kMouseRight) != 0) return close_config_screen(e, exists(e, kActCancel));
  if ((buttons & kMouseLeft) == 0) return;
  const Hovered h = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  s.hovered = h.control;
  s.part = h.part;
  if (s.hovered == 0) return;
  const int n = s.hovered - 1;
  s.dragging = true;
  if (click_sound(n)) play_interface_sound(e, e.sound, kClickSound);
  const Range* r = control_range(n);
  switch (r->kind) {
    case Kind::kAction:
      return act(e, n);
    case Kind::kSlider:
      return slide(e, n, s.part);
    case Kind::kDisplay:
      set_display_mode(e, apply_control(e.vars, n));
      s.lockout = kLockoutFrames;
      return;
    default:
      if (single_toggle(e, n))
        apply_control(e.vars, n + (control_lit(e.vars, n, 0, 0) ? 1 : 0));
      else
        apply_control(e.vars, n);
      copy_to_following_filters(e, n);
      return follow(e, r->follow);
  }
}

void config_screen_release(Engine& e) {
  e.config_screen.dragging = false;
}

void config_screen_frame(Engine& e) {
  ConfigScreen& s = e.config_screen;
  if (s.lockout > 0) --s.lockout;
}

void draw_config_screen(Engine& e) {
  if (e.modes.overlay != kOverlayConfig) return;
  const ConfigScreen& s = e.config_screen;
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  const int lit = s.drawables[kCfgPicLit];
  auto cut = [&](int d, const LayoutRect& r, int alpha) {
    if (d < 0 || r.width() <= 0 || r.height() <= 0) return;
    kit.set_blend(alpha < 255 ? BlendMode::Alpha : BlendMode::None, alpha);
    kit.draw_cut(d, ox + r.left, oy + r.top, r.left, r.top, r.width(), r.height(), true);
  };
  kit.set_blend(BlendMode::None, 255);
  if (s.drawables[kCfgPicPage] >= 0) kit.draw(s.drawables[kCfgPicPage], ox, oy, true);
  if (s.hovered > 0 && lights_under_pointer(e, s.hovered - 1)) {
    const int hovered = s.drawables[kCfgPicHovered];
    cut(hovered >= 0 ? hovered : lit, hovered_rect(e, s), hovered >= 0 ? 255 : kHoverAlpha);
  }
  const int sound_field = e.params.configuration_field;
  const int knob = knob_width(e);
  for (int n = 0; n < kConfigControls; ++n) {
    if (!exists(e, n)) continue;
    const LayoutRect& r = e.params.rect[size_t(n)];
    // A single toggle shows lit while its bit is set, like the pair's on control.
    const bool shown_lit = single_toggle(e, n)
                               ? control_lit(e.vars, n + 1, 0, 0)
                               : control_lit(e.vars, n, e.modes.display_mode, sound_field);
    if (shown_lit) cut(lit, r, 255);
    if (s.hovered == n + 1 && s.part != kPartBody) cut(lit, hovered_rect(e, s), 255);
    const int value = slider_setting(e.vars, n);
    if (value < 0) continue;
    if (const int step = volume_bar_step(e); step > 0) {
      cut(lit,
          {r.left, r.top, r.left + volume_bar_width(value, r.width(), step), r.bottom, true, 0},
          255);
    } else if (s.drawables[kCfgPicKnob] >= 0) {
      kit.set_blend(BlendMode::None, 255);
      kit.draw(s.drawables[kCfgPicKnob], ox + r.left + value * (r.width() - knob) / 256, oy + r.top,
               true);
    }
  }
  // The text sample's first style: its area lit at the window's opacity.
  if (text_sample_style(e) == 1 && exists(e, kActTextSample))
    cut(lit, e.params.rect[kActTextSample], std::clamp(e.vars.g[67], 0, 255));
  kit.set_blend(BlendMode::None, 255);
}

void remake_config_screen_drawables(Engine& e) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig) return;
  for (int i = 0; i < kCfgPicCount; ++i) {
    s.drawables[size_t(i)] = -1;
    remake_screen_drawable(e, s.drawables[size_t(i)], s.pictures[size_t(i)]);
  }
}

}  // namespace zefr
