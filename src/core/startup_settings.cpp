#include "core/startup_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/text_codec.h"
#include "state/game_id.h"

namespace zefr {
namespace {

// G variables that take their defaults from parameters of the game parameter file.
struct SettingDefault {
  int setting;  // G number
  int param;    // game parameter number
};

constexpr SettingDefault kEarlyDefaults[] = {
    {66, 247},  // right-click action
    {63, 248},  // a click does not stop the voice
    {54, 249},  // read text in its own colour
    {55, 250},  // skipping survives a choice
    {56, 251},  // what the wheel opens
};

constexpr SettingDefault kLateDefaults[] = {
    {67, 208},                     // window opacity
    {48, 254},                     // window colour: red
    {47, 255},                     // green
    {46, 256},                     // blue
    {69, kParamDefaultAutoSpeed},  // already 127 where the file holds 0
    {58, kParamDefaultTextSpeed},  // already 100 where the file holds 0
    {65, 259},                     // skip rule
};

constexpr int kParamStartDisplayMode = 246;
constexpr int kParamSoundGlobal = 252;
constexpr int kSettingSoundGlobal = 57;
constexpr int kSettingMovieType = 52;
constexpr size_t kWarningsShown = 5;

constexpr std::string_view kDefaultEditor =
    "c:\\Program Files\\Hidemaru\\hidemaru.exe /j行数 ファイルパス";

void apply_defaults(Vars& vars, const GameParams& params, std::span<const SettingDefault> table) {
  for (const SettingDefault& d : table) vars.g[size_t(d.setting)] = params.param[size_t(d.param)];
}

// Settings files are the player's to edit; what cannot be understood is named, a few lines
// at most, so that a damaged file does not flood the terminal.
void report_warnings(const SettingsStore& store) {
  const auto& warnings = store.warnings();
  for (size_t i = 0; i < warnings.size() && i < kWarningsShown; ++i) {
    std::fprintf(stderr, "zefr: warning: %s\n", warnings[i].c_str());
  }
  if (warnings.size() > kWarningsShown) {
    std::fprintf(stderr, "zefr: warning: %s: %zu more lines skipped\n", store.path().c_str(),
                 warnings.size() - kWarningsShown);
  }
}

void read_engine_place(Settings& s) {
  s.engine_place = SettingsStore::load(engine_settings_path());
  report_warnings(s.engine_place);
  const SettingsStore& store = s.engine_place;
  s.dbg_editor =
      store.read_text(kEngineSection, "dbg_editor", text::utf8_to_sjis_lossy(kDefaultEditor));
  s.dbg_output = uint32_t(store.read_int(kEngineSection, "dbg_output", 0));
  for (int bit = 0; bit < kDeveloperSwitches; ++bit) {
    s.developer_switches[size_t(bit)] = (s.dbg_output >> bit) & 1u;
  }
}

// The current hero names: the stored ones, or the game's defaults.
void read_hero_names(Engine& engine) {
  Settings& s = engine.settings;
  auto& names = engine.params.param_text;
  s.names_differ = false;
  for (int i = 0; i < kHeroNames; ++i) {
    const std::string key = "NAME" + std::to_string(i + 1);
    const std::string& fallback = names[size_t(kParamDefaultHeroName1 + i)];
    names[size_t(kParamHeroName1 + i)] = s.game_place.read_text(s.section, key, fallback);
    if (names[size_t(kParamHeroName1 + i)] != fallback) s.names_differ = true;
  }
}

void read_game_place(Engine& engine) {
  Settings& s = engine.settings;
  const GameParams& params = engine.params;
  Vars& vars = engine.vars;
  s.sub_key = std::string(params.sub_key());
  s.section = std::string(params.section());
  s.game_id = game_id(params);
  s.game_place = SettingsStore::load(game_settings_path(s.game_id));
  report_warnings(s.game_place);
  const SettingsStore& store = s.game_place;
  const std::string& sec = s.section;

  s.cd_dir = store.read_text(sec, "CDDir", "");
  s.cfg_scr = store.read_int(sec, "CFG_SCR", params.param[kParamStartDisplayMode]);
  s.sound_global = store.read_int(sec, "SOUND_GLOBAL", params.param[kParamSoundGlobal]);
  vars.g[kSettingSoundGlobal] = s.sound_global;
  s.fs_x = store.read_int(sec, "FS_X", 0);
  s.fs_y = store.read_int(sec, "FS_Y", 0);
  apply_defaults(vars, params, kEarlyDefaults);

  s.font_primitive = store.read_int(sec, "FONT_PRIMITIVE", 0);
  s.font_name = store.read_text(sec, "FONT_NAME", "");
  s.font_bold = store.read_int(sec, "FONT_BOLD", 0);
  s.font_adj = store.read_int(sec, "FONT_ADJ", 0);
  s.font_y_adj = store.read_int(sec, "FONT_Y_ADJ", 0);
  read_hero_names(engine);

  s.movie_type = store.read_int(sec, "MOVIE_TYPE", 0);
  vars.g[kSettingMovieType] = s.movie_type;
  s.anim_safe = store.read_int(sec, "ANIM_SAFE", 3);
  s.anim_type = store.read_int(sec, "ANIM_TYPE", 1);
  // Both stored values are the player's own; the sum wraps rather than overflowing.
  s.font_size = int32_t(uint32_t(params.param[kParamFontSize]) + uint32_t(s.font_adj));
  apply_defaults(vars, params, kLateDefaults);
}

}  // namespace

void read_settings_store(Engine& engine) {
  if (engine.params.param[kParamHeartBitmap] != 0)
    engine.settings.heart_bitmap = make_heart_bitmap();
  read_engine_place(engine.settings);
  read_game_place(engine);
}

std::string default_font_name(const GameParams& params, const std::vector<std::string>& installed) {
  const std::string meiryo = text::utf8_to_sjis_lossy("メイリオ");
  if (params.param[kParamPreferMeiryo] != 0 &&
      std::find(installed.begin(), installed.end(), meiryo) != installed.end()) {
    return meiryo;
  }
  return text::utf8_to_sjis_lossy(params.param[kParamDefaultFont] == 1 ? "ＭＳ ゴシック"
                                                                       : "ＭＳ 明朝");
}

Image make_heart_bitmap() {
  // A heart drawn from two circles and a triangle below them, 16 x 16.
  constexpr int kSize = 16;
  Image heart(kSize, kSize, Pixel{0, 0, 0, 255});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int lx = x - 4, rx = x - 11, cy = y - 5;
      const bool lobes = lx * lx + cy * cy <= 16 || rx * rx + cy * cy <= 16;
      const bool point = y >= 5 && y <= 14 && std::abs(2 * x - 15) <= 2 * (14 - y) + 1;
      if (lobes || point) heart.pixels[size_t(y * kSize + x)] = Pixel{40, 40, 230, 255};
    }
  }
  return heart;
}

}  // namespace zefr
