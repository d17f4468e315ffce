// Reading the settings store at start, after the game parameter file is decoded: the engine
// place's developer settings, the game place's values, and the player-setting defaults the
// parameter file gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/engine.h"

namespace zefr {

// Opens both places of the settings store (settings_dir()) and fills engine.settings, the
// current hero names and the G defaults. Missing keys read their defaults; lines of a
// settings file that cannot be understood are reported on stderr and skipped.
void read_settings_store(Engine& engine);

// The message font used when "FONT_NAME" is empty (Shift-JIS): "ＭＳ ゴシック" when
// parameter 14 is 1, else "ＭＳ 明朝"; "メイリオ" instead when parameter 15 asks for it and
// it is among `installed`.
std::string default_font_name(const GameParams& params, const std::vector<std::string>& installed);

// The message display's heart picture: the engine's own, a red heart on black, 24-bit.
Image make_heart_bitmap();

}  // namespace zefr
