/*
 * Checks and picks the scramble key for script archives: a non-empty override wins, else the
 * zefr.ini setting beside the game, else the built-in default, and whichever is picked must pass
 * the same length and character check.
 */
#include "state/script_key.h"

#include "state/settings_store.h"

namespace zefr {

std::string check_script_key(std::string_view key) {
  if (key.size() != kScriptKeyLength)
    return "script key must be " + std::to_string(kScriptKeyLength) + " characters, not " +
           std::to_string(key.size());
  for (char c : key)
    if (c < 0x20 || c > 0x7E) return "script key must be printable ASCII characters";
  return {};
}

bool resolve_script_key(const std::string& game_dir, std::string_view override_key,
                        std::string& key, std::string& error) {
  std::string source = "--script-key";
  if (!override_key.empty()) {
    key = std::string(override_key);
  } else {
    std::string ini = game_dir.empty() ? std::string(kScriptKeyFile)
                                       : game_dir + "/" + std::string(kScriptKeyFile);
    SettingsStore settings = SettingsStore::load(ini);
    key = settings.read_text("zefr", "script_key", kDefaultScriptKey);
    // The error names the ini file only when it really held the key; an absent setting falls back
    // to the default and is reported as such.
    source = settings.has("zefr", "script_key") ? ini : "the default script key";
  }
  std::string why = check_script_key(key);
  if (why.empty()) return true;
  error = source + ": " + why;
  return false;
}

}  // namespace zefr
