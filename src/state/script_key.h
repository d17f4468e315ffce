// The script scramble key: 20 ASCII characters that script archives are scrambled with. A
// game's own key comes from `script_key=` in section [zefr] of an optional "zefr.ini" beside
// the game; --script-key overrides it; without either the default below is used (the one
// `zfr key` prints).
#pragma once

#include <string>
#include <string_view>

namespace zefr {

inline constexpr size_t kScriptKeyLength = 20;
inline constexpr std::string_view kDefaultScriptKey = "zefr-open-script-key";
inline constexpr std::string_view kScriptKeyFile = "zefr.ini";

// Empty when `key` is 20 printable ASCII characters; else what is wrong with it.
std::string check_script_key(std::string_view key);

// The key for the game in `game_dir`: `override_key` when not empty, else the setting in
// zefr.ini, else the default. False, with a reason, when the chosen key is not valid.
bool resolve_script_key(const std::string& game_dir, std::string_view override_key,
                        std::string& key, std::string& error);

}  // namespace zefr
