// The start-up sequence: a table of steps run in order after the kit is configured. A step may
// write one line to the start-up log before it runs; a step that fails ends the sequence (one
// that ends the game has set the quit flag and shown its message).
#include "core/startup_sequence.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "archive/archives.h"
#include "archive/kit_paths.h"
#include "core/entry_points.h"
#include "core/interpreter.h"
#include "core/startup_parts.h"
#include "core/startup_settings.h"
#include "platform/text_codec.h"
#include "state/new_game.h"
#include "state/script_key.h"
#include "system/config_screen/config_screen.h"
#include "system/menus/system_menus.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMissingFileMessage = "起動に必要なファイルがみつかりません。";
constexpr std::string_view kDisplayResetMessage =
    "全画面モードを解除しました。\n全画面で問題が生じる環境では最大化をご利用ください。";
constexpr int kSettingTextSpeed = 58;
constexpr int kSettingAutoSpeed = 69;
constexpr int kSettingMovieType = 52;
constexpr int kUnset = -1;

// Ends the game during start-up: the player sees `message` (UTF-8) in a message box, the
// run's result says `why`, and the exit steps still run.
bool fail_startup(Engine& engine, std::string_view message, std::string why) {
  engine.kit.message_box(engine.params.window_caption, text::utf8_to_sjis_lossy(message));
  engine.status.failure = std::move(why);
  engine.timing.quit = 1;
  return false;
}

bool seed_from_clock(Engine& engine) {
  engine.settings.startup_seed = startup_seed(engine.kit.local_time());
  seed_random(engine.vars, engine.settings.startup_seed);
  return true;
}

bool switch_logs_on(Engine& engine) {
  Settings& s = engine.settings;
  s.init_log = s.game_place.read_int(s.section, "INIT_LOG", 0);
  s.zr_log_init = s.engine_place.read_int(kEngineSection, "ZR_LOG_INIT", 0);
  engine.devlog.error_log_on = s.engine_place.read_int(kEngineSection, "ZR_LOG_ERR", 0) != 0;
  engine.devlog.sequence_log_on = s.engine_place.read_int(kEngineSection, "ZR_LOG_SEQ", 0) != 0;
  if (s.zr_log_init != 0 || s.init_log != 0) {
    start_startup_log(engine.startup_log, engine.paths.game_dir);
  }
  return true;
}

bool start_kit(Engine& engine) {
  Kit& kit = engine.kit;
  kit.set_log(engine.startup_log.on);
  // Without a window nothing can run; nothing is shown, and the exit steps still run.
  if (kit.start() < 0) {
    engine.status.failure = "the game window could not be opened";
    engine.timing.quit = 1;
    return false;
  }
  return true;
}

bool prepare_directories(Engine& engine) {
  set_refresh_rate(engine.timing, engine.kit.refresh_rate());
  decide_save_directory(engine);
  return true;
}

// "CDDir" names a plain folder: used when it exists, else there is no disc directory.
bool choose_disc_directory(Engine& engine) {
  Settings& s = engine.settings;
  std::error_code ec;
  const std::string dir = text::sjis_to_utf8_lossy(s.cd_dir);
  s.disc_dir = !dir.empty() && fs::is_directory(dir, ec) ? dir : std::string();
  return true;
}

bool load_shared_data(Engine& engine) {
  auto& g = engine.vars.g;
  g[kSettingTextSpeed] = kUnset;
  g[kSettingAutoSpeed] = kUnset;
  load_shared_save_data(engine);
  g[kSettingMovieType] = engine.settings.movie_type;  // the settings store's value wins
  return true;
}

// Left Shift held at start: back to windowed mode, for a player whose full screen fails.
bool offer_display_reset(Engine& engine) {
  Kit& kit = engine.kit;
  if (kit.process_messages() != 0) return true;  // the window is gone; the loop ends at once
  if (kit.key_states()[key::kLeftShift] == 0) return true;
  Settings& s = engine.settings;
  engine.modes.display_mode = 0;
  s.cfg_scr = 0;
  std::string error;
  if (!s.game_place.write_int(s.section, "CFG_SCR", 0, error)) {
    std::fprintf(stderr, "zefr: display mode not saved: %s\n", error.c_str());
  }
  return fail_startup(engine, kDisplayResetMessage, "the display mode was reset to windowed");
}

bool switch_start_display_mode(Engine& engine) {
  if (engine.settings.cfg_scr != 0) set_display_mode(engine, engine.settings.cfg_scr);
  return true;
}

bool read_system_paths(Engine& engine) {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  engine.settings.temp_dir = ec ? std::string() : (temp / "").string();
  return true;
}

bool start_sound(Engine& engine) {
  if (!start_sound_output(engine)) log_startup_step(engine.startup_log, "DXサウンド初期化失敗");
  return true;
}

bool open_game_archives(Engine& engine) {
  if (open_archives(engine.archives, engine.paths.game_dir, engine.settings.disc_dir) != 0) {
    return fail_startup(engine, kMissingFileMessage,
                        "a file the game needs to start is missing: " +
                            archive_file_name(ArchiveFamily::kScript, 0));
  }
  register_path_resolver(engine.kit, engine.archives);
  return true;
}

bool reseed(Engine& engine) {
  seed_random(engine.vars, engine.settings.startup_seed);
  return true;
}

bool read_definitions(Engine& engine) {
  engine.hooks.window_opacity_entry = [&engine](int) {
    report_unbuilt(engine, "window opacity table");
    return -1;
  };
  if (engine.run.script_key.empty()) {
    std::string key, error;
    if (resolve_script_key(engine.paths.game_dir, engine.launch.script_key, key, error))
      engine.run.script_key = key;
  }
  read_system_definitions(engine);
  place_config_controls(engine);
  engine.hooks.draw_system_menus = [&engine] {
    draw_menu(engine);
    draw_panel(engine);
  };
  if (engine.modes.side_menu != 0) engine.kit.menu_remove_all();
  return true;
}

bool default_speeds(Engine& engine) {
  auto& g = engine.vars.g;
  if (g[kSettingTextSpeed] == kUnset)
    g[kSettingTextSpeed] = engine.params.param[kParamDefaultTextSpeed];
  if (g[kSettingAutoSpeed] == kUnset)
    g[kSettingAutoSpeed] = engine.params.param[kParamDefaultAutoSpeed];
  return true;
}

bool load_first_script(Engine& engine) {
  std::string key, error;
  if (!resolve_script_key(engine.paths.game_dir, engine.launch.script_key, key, error)) {
    return fail_startup(engine, kMissingFileMessage, "the script key cannot be used: " + error);
  }
  engine.run.script_key = key;
  if (load_into_slot(engine, "_start", 0) != 0) {
    return fail_startup(engine, kMissingFileMessage,
                        "a file the game needs to start is missing: the script _start");
  }
  return true;
}

bool choose_font(Engine& engine) {
  Settings& s = engine.settings;
  const std::vector<std::string> installed = list_japanese_fonts(engine);
  if (s.font_name.empty()) s.font_name = default_font_name(engine.params, installed);
  return true;
}

bool glyph_surfaces(Engine& engine) {
  create_glyph_surfaces(engine);
  return true;
}

bool window_skin(Engine& engine) {
  load_window_skin(engine);
  return true;
}

bool glyph_atlas(Engine& engine) {
  build_glyph_atlas(engine);
  return true;
}

bool start_first_game(Engine& engine) {
  load_gallery_data(engine);
  create_graphics(engine);
  engine.modes.scene = kSceneScript;
  if (!engine.hooks.clear_backlog)
    engine.hooks.clear_backlog = [&engine] { report_unbuilt(engine, "backlog"); };
  start_new_game(engine);
  return true;
}

bool set_lists(Engine& engine) {
  create_set_lists(engine);
  return true;
}

// A set table that the game does not have is no error: it simply has no composites.
bool load_sprite_sets(Engine& engine) {
  if (load_script(engine.slots, engine.archives, engine.run.script_key, "_sprset", 1) == 0) {
    expand_sprite_sets(engine);
  }
  return true;
}

bool load_background_sets(Engine& engine) {
  if (load_script(engine.slots, engine.archives, engine.run.script_key, "_bgset", 1) == 0) {
    expand_background_sets(engine);
  }
  return true;
}

bool kit_log_off(Engine& engine) {
  engine.kit.set_log(false);
  return true;
}

struct StartupStep {
  std::string_view log_line;  // written before the step runs; empty: none
  bool (*run)(Engine&);       // false ends the sequence; nullptr: the line alone
};

constexpr StartupStep kStartupSteps[] = {
    {"", seed_from_clock},
    {"", switch_logs_on},
    {"初期化開始", nullptr},
    {"", start_kit},
    {"DXLIB初期化成功", nullptr},
    {"", prepare_directories},
    {"", choose_disc_directory},
    {"共通データ読み込み開始", load_shared_data},
    {"", offer_display_reset},
    {"スクリーンモード変更", switch_start_display_mode},
    {"", read_system_paths},
    {"DXサウンド初期化開始", start_sound},
    {"FAT読み込み開始", open_game_archives},
    {"FAT読み込み終了", reseed},
    {"バッファ作成開始", nullptr},  // the script slots are part of the engine
    {"", read_definitions},
    {"", default_speeds},
    {"初期スクリプト", load_first_script},
    {"フォント1", glyph_surfaces},
    {"ウィンドウ関係", window_skin},
    {"", choose_font},
    {"フォント2", glyph_atlas},
    {"鑑賞データ", start_first_game},
    {"フォント3", nullptr},  // developer views are not shown
    {"タイトル初期化", set_lists},
    {" _SPRSET", load_sprite_sets},
    {" _BGSET", load_background_sets},
    {"", kit_log_off},
    {"初期化完了", nullptr},
};

}  // namespace

uint32_t startup_seed(const LocalTime& now) {
  return uint32_t(now.day) * 86400u + uint32_t(now.hour) * 3600u + uint32_t(now.minute) * 60u +
         uint32_t(now.second);
}

void run_startup_sequence(Engine& engine) {
  for (const StartupStep& step : kStartupSteps) {
    if (!step.log_line.empty()) log_startup_step(engine.startup_log, step.log_line);
    if (step.run != nullptr && !step.run(engine)) return;
  }
}

}  // namespace zefr
