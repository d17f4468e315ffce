// The configuration screen over the scene: opening with a copy of the settings, the pointer
// over the numbered controls, clicks and drags that change the settings at once, closing by
// applying or cancelling (the game's own loop sound and background voice back in place of the
// sound tests), the reset to the game's defaults, the voice page, and the drawing of the page
// with its lit controls, marks, slider knobs and text sample.
#include "system/config_screen/config_screen.h"

#include <algorithm>

#include "archive/picture_load.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "script/fields.h"
#include "sound/sound.h"
#include "state/new_game.h"
#include "state/system_values.h"
#include "system/config_screen/config_controls.h"
#include "system/config_screen/config_layout.h"
#include "system/config_screen/font_chooser.h"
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
constexpr int kPartBody = 0, kPartMinus = 1, kPartPlus = 2;
constexpr int kStep = 16;

// Settings the reset puts back from the parameter file (G, parameter).
constexpr std::pair<int, int> kResetFromParams[] = {
    {66, 247}, {63, 248}, {54, 249}, {55, 250}, {56, 251}, {57, 252},
    {48, 254}, {47, 255}, {46, 256}, {69, 257}, {58, 258}, {65, 259},
    {67, 208}, {90, 209}, {91, 210}, {92, 211}, {93, 212}, {94, 213},
};
constexpr int kResetCleared[] = {61, 62, 64, 68, 53, 52, 95, 96, 97, 98, 70, 86, 87, 88, 89, 45};
constexpr int kCharacterVolumes = 10, kCharacterVolumeParams = 214, kCharacters = 32;
constexpr int kChannelVolumes = 71, kChannelMutes = 81;
// The voice filters' controls: their sliders, tests and on/off pairs.
constexpr int kFilterControlsFirst = 100, kFilterControlsLast = 227;

Image picture(const Engine& e, std::string_view name) {
  LoadedPicture loaded = load_picture_quiet(e.archives, name);
  return loaded.ok() ? std::move(loaded.image) : Image{};
}

// The picture of slot `i` on `page`: the page set (the voice page has its own page, lit page
// and hover page), the text sample's background, then the marks.
std::string picture_name(int i, int page) {
  static constexpr std::string_view kPageSet[] = {"sys_cfg1", "sys_cfg2", "sys_cfg3", "sys_cfg4",
                                                  "sys_cfg_sample"};
  static constexpr std::string_view kVoicePageSet[] = {"sys_pv1", "sys_pv2", "sys_cfg3", "sys_pv4",
                                                       "sys_cfg_sample"};
  if (i < kCfgPicMark) return std::string(page == kCfgVoicePage ? kVoicePageSet[i] : kPageSet[i]);
  return "CFG_OM" + std::to_string(i - kCfgPicMark + 1);
}

void load_pictures(Engine& e, int page, std::initializer_list<int> slots) {
  ConfigScreen& s = e.config_screen;
  for (const int i : slots) {
    s.pictures[size_t(i)] = picture(e, picture_name(i, page));
    remake_screen_drawable(e, s.drawables[size_t(i)], s.pictures[size_t(i)]);
  }
}

// A control is there when its rectangle is valid and not empty (the parameter file keeps some
// rectangles valid at all zeros) and its number has a meaning.
bool exists(const Engine& e, int n) {
  if (n < 0 || n >= kConfigControls) return false;
  const LayoutRect& r = e.params.rect[size_t(n)];
  return r.valid && r.width() > 0 && r.height() > 0 && control_range(n) != nullptr;
}

// The voice filters' controls have a page of their own when FILTER_PAGE gives its switch.
bool separate_voice_page(const Engine& e) {
  return exists(e, kActVoicePage);
}

// Whether control `n` belongs to the page shown.
bool on_page(const Engine& e, int n) {
  if (!separate_voice_page(e)) return true;
  const bool filter_control = n >= kFilterControlsFirst && n <= kFilterControlsLast;
  return filter_control == (e.config_screen.page == kCfgVoicePage);
}

void show_page(Engine& e, int page) {
  ConfigScreen& s = e.config_screen;
  s.page = page;
  s.hovered = s.part = 0;
  load_pictures(e, page, {kCfgPicPage, kCfgPicLit, kCfgPicHovered});
}

// The next voice VOL_TEST_CV lists, the counter running on across openings; `fallback` when
// it lists none.
void play_test_voice(Engine& e, const std::string& fallback) {
  const std::vector<std::string> names = test_voices(e);
  if (names.empty()) {
    play_voice(e, e.sound, fallback);
    return;
  }
  int32_t& turn = e.config_screen.test_voice_turn;
  turn = std::max(turn, 0) % int32_t(names.size());
  play_voice(e, e.sound, names[size_t(turn)]);
  turn = (turn + 1) % int32_t(names.size());
}

// Whether loop channel 0 (channel 1 while a cross-fade holds it) still plays `name`.
bool loop_still_playing(Engine& e, const std::string& name) {
  const LoopChannel& c = e.sound.loops[size_t(e.sound.crossfade_toggle == 1 ? 1 : 0)];
  return c.handle >= 0 && c.name == name && e.kit.sound_playing(c.handle) == 1;
}

// The game's own background voice and loop sound come back in place of the sound tests.
void restore_game_sound(Engine& e) {
  const ConfigScreen& s = e.config_screen;
  SoundState& sound = e.sound;
  if (sound.background_arg != s.saved_background)
    play_background_voice(e, sound, s.saved_background);
  if (!s.saved_loop.empty() && !loop_still_playing(e, s.saved_loop))
    play_loop(e, sound, s.saved_loop, 0);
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

// Buttons and tests.
void act(Engine& e, int n) {
  SoundState& sound = e.sound;
  switch (n) {
    case kActVoiceTest:
      return play_test_voice(e, voice_test_name(e));
    case kActFontChooser:
      return open_font_chooser(e);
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
      return play_loop(e, sound, "LPSE_TEST", 0);
    case kActSoundTests + 1:
      return play_effect(e, sound, volume_test_name(e, "VOL_TEST_SE", "TEST_SE"));
    case kActSoundTests + 2:
      return play_loop(e, sound, volume_test_name(e, "VOL_TEST_LPSE", "TEST_LPSE"), 0);
    case kActSoundTests + 3:
      return play_interface_sound(e, sound, 1);
    case kActSoundTests + 4:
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
      if (n == kActVoicePage)
        return show_page(e, e.config_screen.page == kCfgVoicePage ? kCfgMainPage : kCfgVoicePage);
      if (n >= kActFilterTest && n < kActFilterTest + 32) {
        if (const std::string name = filter_test_voice(e, n - kActFilterTest); !name.empty())
          play_voice(e, sound, name);
        return;
      }
      return play_test_voice(e, "TEST_CV");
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

// The first control of the page under the pointer; a slider that does not hold it offers its
// minus, then its plus button. On the voice page only the switch back and the filters' controls
// are there.
Hovered hovered_at(const Engine& e, int x, int y) {
  const bool voice_page = e.config_screen.page == kCfgVoicePage;
  if (voice_page && holds(e.params.rect[kActVoicePage], x, y))
    return {kActVoicePage + 1, kPartBody};
  for (int n = voice_page ? kFilterControlsFirst : 0; n < kConfigControls; ++n) {
    if (!exists(e, n) || !on_page(e, n)) continue;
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
  if (e.params.sound_layout != 0) {
    g[kChannelMutes] = 0;
    for (int n = 0; n < kVolumeSlots; ++n)
      if (const int32_t maximum = channel_maximum(e, n); maximum >= 0)
        g[size_t(kChannelVolumes + n)] = maximum;
  }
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
  s.page = kCfgMainPage;
  for (int i = 0; i < kCfgPicCount; ++i) load_pictures(e, kCfgMainPage, {i});
  s.saved_loop = e.sound.current_loop;
  s.saved_background = e.sound.background_arg;
  read_linked_variables(e);
  std::copy_n(e.vars.g.begin(), kPlayerSettings, s.saved.begin());
  s.saved_display_mode = m.display_mode;
  s.hovered = s.part = s.lockout = 0;
  s.dragging = false;
  m.overlay = kOverlayConfig;
}

void close_config_screen(Engine& e, bool cancel) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig) return;
  close_font_chooser(e);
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
  restore_game_sound(e);
  stop_voice(e, e.sound);
  stop_effect(e, e.sound);
  write_system_save(e, FlagWrite::kMerge);
  s.hovered = 0;
  s.dragging = false;
  s.page = kCfgMainPage;
}

void config_screen_hover(Engine& e) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig || s.lockout > 0) return;
  if (s.font_chooser.open) return font_chooser_hover(e);
  const Hovered h = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  s.hovered = h.control;
  s.part = h.part;
  // A held slider follows the pointer; its buttons step once per press.
  if (s.dragging && s.hovered > 0 && s.part == kPartBody) slide(e, s.hovered - 1, kPartBody);
}

void config_screen_click(Engine& e, int buttons) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig || s.lockout > 0) return;
  if (s.font_chooser.open) return font_chooser_click(e, buttons);
  if ((buttons & kMouseRight) != 0 && s.page == kCfgVoicePage) {
    play_interface_sound(e, e.sound, kCloseSound);
    return show_page(e, kCfgMainPage);
  }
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

namespace {

struct Painter {
  Engine& e;
  int ox, oy;

  void cut(int d, const LayoutRect& r, int alpha) const {
    if (d < 0 || r.width() <= 0 || r.height() <= 0) return;
    e.kit.set_blend(alpha < 255 ? BlendMode::Alpha : BlendMode::None, alpha);
    e.kit.draw_cut(d, ox + r.left, oy + r.top, r.left, r.top, r.width(), r.height(), true);
  }
  // The top-left part of drawable `d`, the size of `r`, shown at r's place.
  void corner(int d, const LayoutRect& r, int alpha) const {
    if (d < 0 || r.width() <= 0 || r.height() <= 0) return;
    e.kit.set_blend(BlendMode::Alpha, alpha);
    e.kit.draw_cut(d, ox + r.left, oy + r.top, 0, 0, r.width(), r.height(), true);
  }
  void whole(int d, int x, int y) const {
    if (d < 0) return;
    e.kit.set_blend(BlendMode::None, 255);
    e.kit.draw(d, ox + x, oy + y, true);
  }
};

// A slider's knob at its value, or with VOLUME_KNOB a bar of the lit page.
void draw_slider(const Painter& p, const LayoutRect& r, int value, int knob) {
  const ConfigScreen& s = p.e.config_screen;
  if (const int step = volume_bar_step(p.e); step > 0)
    p.cut(s.drawables[kCfgPicLit],
          {r.left, r.top, r.left + volume_bar_width(value, r.width(), step), r.bottom, true, 0},
          255);
  else
    p.whole(s.drawables[kCfgPicKnob], r.left + value * (r.width() - knob) / 256, r.top);
}

// The text sample in control 82's area: TW_SAMPLE_TYPE 1 lights the area at the window's
// opacity, 2 and above show nothing; otherwise its background ("sys_cfg_sample", else the
// window picture's corner), the window picture at the window's opacity and the page's text.
void draw_text_sample(const Painter& p) {
  Engine& e = p.e;
  const int style = text_sample_style(e);
  if (!exists(e, kActTextSample) || style >= 2) return;
  const LayoutRect& r = e.params.rect[kActTextSample];
  const int opacity = std::clamp(e.vars.g[67], 0, 255);
  const ConfigScreen& s = e.config_screen;
  if (style == 1) return p.cut(s.drawables[kCfgPicLit], r, opacity);
  const int frame = e.window.frame.drawable;
  const int sample = s.drawables[kCfgPicSample];
  p.corner(sample >= 0 ? sample : frame, r, 255);
  p.corner(frame, r, opacity);
  draw_page_text_at(e, p.ox + r.left, p.oy + r.top);
}

// CFG_OM's marks: picture b on a control that shows lit, picture c on one that does not.
void draw_mark(const Painter& p, int n, const LayoutRect& r, bool lit) {
  const ControlMarks marks = control_marks(p.e, n);
  const int mark = lit ? marks.lit : marks.dark;
  if (mark >= 1 && mark <= kConfigMarks)
    p.whole(p.e.config_screen.drawables[size_t(kCfgPicMark + mark - 1)], r.left, r.top);
}

}  // namespace

void draw_config_screen(Engine& e) {
  if (e.modes.overlay != kOverlayConfig) return;
  const ConfigScreen& s = e.config_screen;
  const Painter p{e, e.input.display_origin_x, e.input.display_origin_y};
  const int lit = s.drawables[kCfgPicLit];
  p.whole(s.drawables[kCfgPicPage], 0, 0);
  if (s.hovered > 0 && lights_under_pointer(e, s.hovered - 1)) {
    const int hovered = s.drawables[kCfgPicHovered];
    p.cut(hovered >= 0 ? hovered : lit, hovered_rect(e, s), hovered >= 0 ? 255 : kHoverAlpha);
  }
  const int sound_field = e.params.configuration_field;
  const int knob = knob_width(e);
  for (int n = 0; n < kConfigControls; ++n) {
    if (!exists(e, n) || !on_page(e, n)) continue;
    const LayoutRect& r = e.params.rect[size_t(n)];
    // A single toggle shows lit while its bit is set, like the pair's on control.
    const bool shown_lit = single_toggle(e, n)
                               ? control_lit(e.vars, n + 1, 0, 0)
                               : control_lit(e.vars, n, e.modes.display_mode, sound_field);
    if (shown_lit) p.cut(lit, r, 255);
    draw_mark(p, n, r, shown_lit);
    if (s.hovered == n + 1 && s.part != kPartBody) p.cut(lit, hovered_rect(e, s), 255);
    if (const int value = slider_setting(e.vars, n); value >= 0) draw_slider(p, r, value, knob);
  }
  if (s.page == kCfgMainPage) draw_text_sample(p);
  draw_font_chooser(e);
  e.kit.set_blend(BlendMode::None, 255);
}

void remake_config_screen_drawables(Engine& e) {
  ConfigScreen& s = e.config_screen;
  if (e.modes.overlay != kOverlayConfig) return;
  for (int i = 0; i < kCfgPicCount; ++i) {
    s.drawables[size_t(i)] = -1;
    remake_screen_drawable(e, s.drawables[size_t(i)], s.pictures[size_t(i)]);
  }
  remake_font_chooser_drawable(e);
}

}  // namespace zefr
