// The settings read at start: the two places of the settings store, the developer switches
// of the engine place, the game place's values, and what start-up derives from them. The
// current hero names live with the game parameters (params.param_text[0..3]), where the
// name entry and the scripts look them up by number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/image.h"
#include "state/settings_store.h"

namespace zefr {

inline constexpr int kHeroNames = 4;
inline constexpr int kDeveloperSwitches = 32;

struct Settings {
  SettingsStore engine_place;  // engine.ini, section "ZEFR"
  SettingsStore game_place;    // <game id>.ini, section `section`
  std::string sub_key;         // the game's settings sub-key, or its default
  std::string section;         // the game's settings section, or the window caption
  std::string game_id;         // the sub-key made safe as a file name

  // Start-up log switches: either one turns the log on.
  int32_t zr_log_init = 0;  // "ZR_LOG_INIT", engine place
  int32_t init_log = 0;     // "INIT_LOG", game place

  // Developer settings, held for developer use; nothing starts the editor.
  std::string dbg_editor;
  uint32_t dbg_output = 0;
  // dbg_output spread bit by bit: three groups of nine switches (bits 0..26), three more
  // (27..29) and two single switches (30, 31).
  std::array<bool, kDeveloperSwitches> developer_switches{};

  std::string cd_dir;    // "CDDir" as stored
  std::string disc_dir;  // the disc directory in use: cd_dir when it is a folder, else empty
  int32_t cfg_scr = 0;   // display mode to start in: 0 windowed
  int32_t sound_global = 0;
  int32_t fs_x = 0;
  int32_t fs_y = 0;

  int32_t font_primitive = 0;
  std::string font_name;  // Shift-JIS; empty until the font list gives the default
  int32_t font_bold = 0;
  int32_t font_adj = 0;
  int32_t font_y_adj = 0;
  int32_t font_size = 0;  // the game's font size + font_adj

  bool names_differ = false;  // a current hero name differs from its default

  int32_t movie_type = 0;
  int32_t anim_safe = 3;  // 10 ms units before a looping background movie restarts
  int32_t anim_type = 1;  // read and kept; nothing uses it

  Image heart_bitmap;  // the message display's heart picture, when the game asks for it

  int32_t window_opacity = 255;  // message-window opacity from the player settings

  std::string temp_dir;       // the system's temporary folder, with a trailing '/'
  uint32_t startup_seed = 0;  // the random seed of start-up, used again after the archives
};

}  // namespace zefr
