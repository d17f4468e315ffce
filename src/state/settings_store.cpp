/*
 * Reads and writes an ini-style settings file while keeping its lines as written. load splits the
 * file into raw lines, and parse indexes them into sections and entries that record their line
 * numbers. Lookups turn Shift-JIS names into the file's UTF-8 and match them without regard to
 * ASCII case. set edits the raw lines, parses again and rewrites the whole file.
 */
#include "state/settings_store.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace zefr {
namespace {

// A trailing carriage return is stripped too, so files with CRLF line ends parse the same as LF
// files.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Setting names compare without regard to ASCII case, as the system's names do.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// A line break inside a value would end it early in the file; no setting has a use for one.
std::string to_file_text(std::string_view sjis) {
  std::string utf8 = text::sjis_to_utf8_lossy(sjis);
  for (char& c : utf8)
    if (c == '\n' || c == '\r') c = ' ';
  return utf8;
}

}  // namespace

SettingsStore SettingsStore::load(std::string path) {
  SettingsStore store;
  store.path_ = std::move(path);
  std::vector<uint8_t> bytes;
  std::string error;
  // A missing file is not an error: the store stays empty with no warnings, and set can still
  // write it later.
  if (!file_exists(store.path_)) return store;
  if (!read_file(store.path_, bytes, error)) {
    store.warnings_.push_back(error);
    return store;
  }
  std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  while (!rest.empty()) {
    // Splitting on '\n' alone leaves any '\r' in lines_, where trim drops it during parsing; a
    // final newline adds no empty last line, because the loop stops once rest is empty.
    const size_t end = rest.find('\n');
    store.lines_.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  store.parse(&store.warnings_);
  return store;
}

void SettingsStore::parse(std::vector<std::string>* warnings) {
  sections_.clear();
  for (size_t at = 0; at < lines_.size(); ++at) {
    const std::string_view line = trim(lines_[at]);
    auto warn = [&](std::string_view what) {
      if (warnings)
        warnings->push_back(path_ + ":" + std::to_string(at + 1) + ": " + std::string(what));
    };
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    // Lines that fail the UTF-8 to Shift-JIS conversion are skipped with a warning, so every
    // stored name and value can be handed back as Shift-JIS.
    if (!text::utf8_to_sjis(line)) {
      warn("not UTF-8 text a game can use; line skipped");
      continue;
    }
    if (line.front() == '[') {
      // The size check rejects "[]"; for example "[ ZEFR ]" becomes section "ZEFR" after trimming.
      if (line.back() != ']' || line.size() < 3) {
        warn("section header without a closing ']'; line skipped");
        continue;
      }
      sections_.push_back({std::string(trim(line.substr(1, line.size() - 2))), {}, at});
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) {
      warn("expected KEY=VALUE; line skipped");
      continue;
    }
    if (sections_.empty()) {
      warn("setting outside any section; line skipped");
      continue;
    }
    sections_.back().entries.push_back(
        {std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1))), at});
    // last_line follows the section's last entry and is where set inserts new keys, so comments
    // after that entry end up after a new key.
    sections_.back().last_line = at;
  }
}

const SettingsStore::Entry* SettingsStore::find(std::string_view section_utf8,
                                                std::string_view key_utf8) const {
  // The first occurrence of a section and of a key wins, as with every name in the system.
  for (const Section& s : sections_) {
    if (!same_name(s.name, section_utf8)) continue;
    for (const Entry& e : s.entries)
      if (same_name(e.key, key_utf8)) return &e;
  }
  return nullptr;
}

bool SettingsStore::has(std::string_view section_sjis, std::string_view key_sjis) const {
  return find(to_file_text(section_sjis), to_file_text(key_sjis)) != nullptr;
}

int32_t SettingsStore::read_int(std::string_view section_sjis, std::string_view key_sjis,
                                int32_t fallback) const {
  const Entry* e = find(to_file_text(section_sjis), to_file_text(key_sjis));
  if (!e) return fallback;
  int64_t value = 0;
  const char* first = e->value.data();
  const char* last = first + e->value.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Values are 32-bit; an unsigned 32-bit number written by hand reads as its signed twin.
  if (ec != std::errc() || ptr != last || value < INT32_MIN || value > int64_t(UINT32_MAX))
    return fallback;
  return int32_t(uint32_t(value));
}

std::string SettingsStore::read_text(std::string_view section_sjis, std::string_view key_sjis,
                                     std::string_view fallback_sjis) const {
  const Entry* e = find(to_file_text(section_sjis), to_file_text(key_sjis));
  if (!e) return std::string(fallback_sjis);
  return text::utf8_to_sjis_lossy(e->value);
}

bool SettingsStore::set(std::string_view section_sjis, std::string_view key_sjis,
                        std::string value_utf8, std::string& error) {
  const std::string section = to_file_text(section_sjis);
  const std::string key = to_file_text(key_sjis);
  // Only the value's own line changes; a new key goes after the last line of its section's
  // first occurrence, a new section at the end of the file.
  const Section* target = nullptr;
  for (const Section& s : sections_)
    if (same_name(s.name, section)) {
      target = &s;
      break;
    }
  // find searches every section of that name, so a key that exists only in a later duplicate
  // section is edited in place, while a new key goes to the first.
  const Entry* entry = target ? find(section, key) : nullptr;
  if (entry) {
    // The key keeps its spelling from the file, and the line is rewritten as plain key=value.
    lines_[entry->line] = entry->key + '=' + value_utf8;
  } else if (target) {
    lines_.insert(lines_.begin() + long(target->last_line + 1), key + '=' + value_utf8);
  } else {
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back('[' + section + ']');
    lines_.push_back(key + '=' + value_utf8);
  }
  // Reparsing is needed because an inserted line shifts the recorded line numbers of every later
  // entry.
  parse(nullptr);

  std::string text = serialise();
  std::filesystem::path dir = std::filesystem::path(path_).parent_path();
  std::error_code ec;
  // create_directories returns false also when the folder already exists, so only a set error code
  // counts as failure.
  if (!dir.empty() && !std::filesystem::create_directories(dir, ec) && ec) {
    error = dir.string() + ": " + ec.message();
    return false;
  }
  // When writing fails, lines_ still holds the change, so later reads from this store see a value
  // the file lacks.
  return write_file_atomic(
      path_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool SettingsStore::write_int(std::string_view section_sjis, std::string_view key_sjis,
                              int32_t value, std::string& error) {
  return set(section_sjis, key_sjis, std::to_string(value), error);
}

bool SettingsStore::write_text(std::string_view section_sjis, std::string_view key_sjis,
                               std::string_view value_sjis, std::string& error) {
  return set(section_sjis, key_sjis, to_file_text(value_sjis), error);
}

std::string SettingsStore::serialise() const {
  std::string out;
  // Each line, the last included, ends with '\n', and kept '\r' characters stay, so a file read by
  // load is written back byte for byte.
  for (const std::string& line : lines_) out += line + '\n';
  return out;
}

std::string settings_dir() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/zefr";
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : ".") + "/.config/zefr";
}

std::string engine_settings_path() {
  return settings_dir() + "/engine.ini";
}

std::string game_settings_path(std::string_view game_id) {
  return settings_dir() + "/" + std::string(game_id) + ".ini";
}

}  // namespace zefr
