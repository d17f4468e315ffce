#include "state/new_game.h"

#include <string>

#include "state/system_values.h"

namespace zefr {
namespace {

// Text colours used when the parameter file leaves them all at 0.
constexpr std::array<uint32_t, kTextColourCount> kDefaultTextColours = {
    0xFFFFFFFF, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF00};
constexpr uint32_t kOpaque = 0xFF000000;

// The game parameters copied to S184..S195: the message window's geometry.
constexpr std::array<int, kWindowGeometryCount> kWindowGeometryParams = {23, 24, 27, 28, 25, 26,
                                                                         19, 20, 17, 18, 45, 46};

// The text colour parameters (0x00RRGGBB) and the parameter that says whether the file gives
// its own sprite line-up.
constexpr int kParamTextColour1 = 183;

// Line-up offsets from the screen's centre, by sprite count, on an 800-pixel-wide screen and
// on any other.
constexpr std::array<int32_t, kSpriteLineUpCount> kLineUp800 = {
    0, -150, 150, -250, 0, 250, -250, -100, 100, 250, -300, -150, 0, 150, 300};
constexpr std::array<int32_t, kSpriteLineUpCount> kLineUpOther = {
    0, -200, 200, -320, 0, 320, -450, -150, 150, 450, -500, -250, 0, 250, 500};

// Opacity of the message window without an opacity choice on the configuration screen.
constexpr int32_t kOpaqueWindow = 255;
constexpr int32_t kSeeThroughWindow = 180;
constexpr int kOpacitySetting = 67;   // G67
constexpr int kOpacityControl = 29;   // the configuration screen's opacity slider
constexpr int kScenarioOptions = 86;  // G86..G89 mirror the parameter file's linked variables

void set_text_colours(Engine& engine) {
  auto& s = engine.vars.s;
  for (int i = 0; i < kTextColourCount; ++i) {
    const uint32_t colour = uint32_t(engine.params.param[size_t(kParamTextColour1 + i)]) | kOpaque;
    s[size_t(kSvTextColours + i)] = int32_t(colour);
  }
  if (uint32_t(s[kSvTextColours]) != kOpaque) return;
  for (int i = 0; i < kTextColourCount; ++i) {
    s[size_t(kSvTextColours + i)] = int32_t(kDefaultTextColours[size_t(i)]);
  }
}

}  // namespace

// The scripts' copies go through the variable rules, so a number outside the banks is reported
// and skipped.
static DiagnosticSink runtime_reports(Engine& engine) {
  return [&engine](std::string_view message) {
    engine.diagnostics.report(DiagnosticKind::kRuntime, "", 0, message);
  };
}

void mirror_linked_variables(Engine& engine) {
  const auto& linked = engine.params.linked_variable;
  for (size_t j = 0; j < linked.size(); ++j)
    if (linked[j] != 0)
      write_variable(engine.vars, linked[j], engine.vars.g[kScenarioOptions + j],
                     runtime_reports(engine));
}

void read_linked_variables(Engine& engine) {
  const auto& linked = engine.params.linked_variable;
  for (size_t j = 0; j < linked.size(); ++j)
    if (linked[j] != 0)
      engine.vars.g[kScenarioOptions + j] =
          read_variable(engine.vars, linked[j], runtime_reports(engine));
}

std::array<int32_t, kSpriteLineUpCount> default_sprite_line_up(int32_t width) {
  const int32_t centre = width / 2;
  const auto& offsets = width == 800 ? kLineUp800 : kLineUpOther;
  std::array<int32_t, kSpriteLineUpCount> x{};
  for (size_t i = 0; i < x.size(); ++i) x[i] = centre + offsets[i];
  return x;
}

void start_new_game(Engine& engine) {
  Vars& vars = engine.vars;
  auto& s = vars.s;
  clear_for_new_game(vars);
  engine.run.message.clear();
  engine.run.speaker.clear();
  engine.run.voice.clear();
  s[kSvNamesDiffer] = engine.settings.names_differ ? 1 : 0;
  // The display's refresh rate as reported, for the configuration screen; the bank was just
  // cleared, and the screen must not show 0 after a new game.
  s[kSvRefreshRate] = engine.timing.refresh_rate_raw;
  s[kSvAppendPresent] = 0;  // there is no append volume 0
  for (int i = 1; i < kAppendPresentCount; ++i) {
    s[size_t(kSvAppendPresent + i)] = engine.archives.append[size_t(i - 1)].present ? 1 : 0;
  }
  set_text_colours(engine);
  s[kSvClearedAtNewGame] = 0;
  reset_display_defaults(engine);
  for (int i = 0; i < kWindowGeometryCount; ++i) {
    s[size_t(kSvWindowGeometry + i)] =
        engine.params.param[size_t(kWindowGeometryParams[size_t(i)])];
  }
  mirror_linked_variables(engine);
  refresh_window_opacity(engine);
  if (engine.hooks.clear_backlog) engine.hooks.clear_backlog();
}

void reset_display_defaults(Engine& engine) {
  auto& s = engine.vars.s;
  const GameParams& params = engine.params;
  const bool own_line_up = params.param[kParamLineUpSource] != 0;
  const auto computed = default_sprite_line_up(params.screen_width);
  for (int i = 0; i < kSpriteLineUpCount; ++i) {
    s[size_t(kSvSpriteX + i)] =
        own_line_up ? params.param[size_t(kParamLineUpCentre1 + i)] : computed[size_t(i)];
    s[size_t(kSvSpriteY + i)] = 0;
  }
  for (int k = 0; k < kSpriteSlots; ++k) {
    s[size_t(kSvSpriteOpacity + k)] = 255;
    s[size_t(kSvSpriteSlotValues + k)] = 0xFF00;
    s[size_t(kSvSpriteSlotValues + kSpriteSlots + k)] = 0;
    s[size_t(kSvSpriteSlotValues + 2 * kSpriteSlots + k)] = 0;
  }
}

void refresh_window_opacity(Engine& engine) {
  const int32_t value = engine.vars.g[kOpacitySetting];
  Settings& settings = engine.settings;
  if (!engine.params.rect[kOpacityControl].valid) {
    settings.window_opacity = value != 0 ? kOpaqueWindow : kSeeThroughWindow;
    return;
  }
  const int entry =
      engine.hooks.window_opacity_entry ? engine.hooks.window_opacity_entry(value) : -1;
  settings.window_opacity = entry >= 0 ? entry : value;
}

}  // namespace zefr
