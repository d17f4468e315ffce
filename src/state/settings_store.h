// The settings store: named integer and text values grouped in sections, kept in an INI file.
//
// A game has two places: the engine place ("engine.ini", section "ZEFR") shared by every game,
// and the game place ("<game-id>.ini", the game's own section). Texts are handed in and out as
// the Shift-JIS bytes the engine works with and kept in the file as UTF-8, so the file stays
// readable and editable. A missing file is an empty store; lines that cannot be understood
// are skipped and reported in warnings(), and the rest of the file is still read. Every
// write replaces the file atomically, so a crash never leaves half a file behind, and changes
// only the line of the value it sets: the player's comments, unknown keys, skipped lines and
// their order survive, and a symlinked file stays a link.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

class SettingsStore {
 public:
  SettingsStore() = default;

  // Reads the store kept at `path` (UTF-8 INI). A missing file gives an empty store.
  static SettingsStore load(std::string path);

  // Missing keys, and integer keys whose value is not a number, read `fallback`.
  int32_t read_int(std::string_view section_sjis, std::string_view key_sjis,
                   int32_t fallback) const;
  std::string read_text(std::string_view section_sjis, std::string_view key_sjis,
                        std::string_view fallback_sjis) const;
  bool has(std::string_view section_sjis, std::string_view key_sjis) const;

  // Sets the value and rewrites the file; false and `error` when the file cannot be written
  // (the value is then still held in memory for this run).
  bool write_int(std::string_view section_sjis, std::string_view key_sjis, int32_t value,
                 std::string& error);
  bool write_text(std::string_view section_sjis, std::string_view key_sjis,
                  std::string_view value_sjis, std::string& error);

  const std::string& path() const { return path_; }
  // "PATH:LINE: message" for every line that was skipped, and a read failure other than absence.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  struct Entry {
    std::string key;    // UTF-8
    std::string value;  // UTF-8
    size_t line = 0;    // its line in lines_
  };
  struct Section {
    std::string name;  // UTF-8
    std::vector<Entry> entries;
    size_t last_line = 0;  // its header, or its last entry
  };

  // Reads sections_ from lines_; `warn` collects the lines skipped.
  void parse(std::vector<std::string>* warnings);
  const Entry* find(std::string_view section_utf8, std::string_view key_utf8) const;
  bool set(std::string_view section_sjis, std::string_view key_sjis, std::string value_utf8,
           std::string& error);
  std::string serialise() const;

  std::string path_;
  std::vector<std::string> lines_;  // the file as it was read, edited line by line
  std::vector<Section> sections_;
  std::vector<std::string> warnings_;
};

// Where the settings files live: $XDG_CONFIG_HOME/zefr, else $HOME/.config/zefr.
std::string settings_dir();
std::string engine_settings_path();
std::string game_settings_path(std::string_view game_id);

constexpr std::string_view kEngineSection = "ZEFR";

}  // namespace zefr
