/*
 * Maps folder-style paths such as "zr_cv\NAME.ogg" to bytes. It reads from an archive entry when
 * the volume has one, and otherwise from a real file found beside the game. Paths are first split
 * into parts that may not be empty, "." or "..", so no lookup can leave its folder. Real folders
 * are then walked part by part, with a case-insensitive match at each step. make_path_resolver
 * copies the present volumes into one shared block that the returned lambda captures, so the
 * resolver does not read `state` again after it is made.
 */
#include "archive/kit_paths.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "archive/archive_io.h"
#include "archive/archives.h"

namespace zefr {

namespace fs = std::filesystem;

namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

// The parts of a relative name, or nothing when one would leave its folder.
std::optional<std::vector<std::string>> split_parts(std::string_view path) {
  // Starts with one empty part, so a leading, trailing or doubled separator leaves an empty part
  // that is rejected below; "zr_cv\NAME.ogg" gives {"zr_cv", "NAME.ogg"}, and an empty path gives
  // nothing.
  std::vector<std::string> parts(1);
  for (char c : path) {
    if (c == '\0') return std::nullopt;
    if (is_separator(c))
      parts.emplace_back();
    else
      parts.back() += c;
  }
  for (const std::string& p : parts)
    if (p.empty() || p == "." || p == "..") return std::nullopt;
  return parts;
}

// `name` inside `dir`: the exact name, else the first that matches ignoring ASCII case.
std::optional<fs::path> find_in_folder(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // The exact name is tried first and the scan runs only when it is absent; a directory error
  // simply ends the scan with nothing.
  if (fs::exists(dir / name, ec)) return dir / name;
  std::string wanted = upper_ascii(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (upper_ascii(it->path().filename().string()) == wanted) return it->path();
  return std::nullopt;
}

std::optional<std::string> real_file(const std::string& game_dir, std::string_view folder,
                                     std::string_view file) {
  // Folder and file are split together, so `file` may name subfolders and is held to the same
  // rules; an empty game folder means the current one.
  auto parts = split_parts(std::string(folder) + "\\" + std::string(file));
  if (!parts) return std::nullopt;
  fs::path at = game_dir.empty() ? fs::path(".") : fs::path(game_dir);
  for (const std::string& part : *parts) {
    auto next = find_in_folder(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  if (!archive_io::file_exists(at.string())) return std::nullopt;
  return at.string();
}

const ArchiveEntry* find_kit_entry(const KitVolume& volume, std::string_view file) {
  auto parts = split_parts(file);
  if (!parts) return nullptr;
  std::string name;
  // Parts are rejoined with "\", so "sub/a.ogg" and "sub\a.ogg" look up the same entry.
  for (const std::string& part : *parts) name += (name.empty() ? "" : "\\") + part;
  if (const ArchiveEntry* entry = find_entry(volume.archive, name)) return entry;
  size_t dot = name.rfind('.');
  // The extension is dropped only when the last dot lies in the last part: "NAME.ogg" retries as
  // "NAME", while "a.b\c" gives up.
  if (dot == std::string::npos || dot < name.rfind('\\') + 1) return nullptr;
  return find_entry(volume.archive, name.substr(0, dot));
}

struct ResolverVolumes {
  std::string game_dir;
  std::vector<KitVolume> volumes;
};

}  // namespace

std::string kit_folder(std::string_view prefix) {
  while (!prefix.empty() && is_separator(prefix.back())) prefix.remove_suffix(1);
  return std::string(prefix);
}

bool kit_folder_present(const std::string& game_dir, std::string_view prefix) {
  auto parts = split_parts(kit_folder(prefix));
  // Only a single-part prefix counts, so "a\b\" is never present.
  if (!parts || parts->size() != 1) return false;
  auto found =
      find_in_folder(game_dir.empty() ? fs::path(".") : fs::path(game_dir), parts->front());
  return found && archive_io::folder_exists(found->string());
}

bool read_kit_file(const KitVolume& volume, const std::string& game_dir, std::string_view file,
                   std::vector<uint8_t>& out) {
  std::string error;
  // An archive entry wins over a real file of the same name; the read's reason is dropped, leaving
  // only false.
  if (const ArchiveEntry* entry = find_kit_entry(volume, file))
    return read_entry({volume.archive.path, entry->offset, entry->size}, out, error);
  auto path = real_file(game_dir, kit_folder(volume.prefix), file);
  if (!path) return false;
  auto length = archive_io::file_length(*path);
  return length && archive_io::read_range(*path, 0, size_t(*length), out, error);
}

bool kit_file_exists(const KitVolume& volume, const std::string& game_dir, std::string_view file) {
  return find_kit_entry(volume, file) || real_file(game_dir, kit_folder(volume.prefix), file);
}

PathResolver make_path_resolver(const ArchiveState& state) {
  auto shared = std::make_shared<ResolverVolumes>();
  shared->game_dir = state.game_dir;
  for (const auto* family : {&state.voice, &state.sound_effect, &state.png})
    for (const KitVolume& v : *family)
      if (v.present) shared->volumes.push_back(v);
  if (state.ogm.present) shared->volumes.push_back(KitVolume{"zr_ogm\\", true, state.ogm});
  if (state.anim.present) shared->volumes.push_back(KitVolume{"zr_anim\\", true, state.anim});
  for (const KitVolume& v : state.sequences)
    if (v.archive.present) shared->volumes.push_back(v);

  // The folder is the text up to the first separator, compared upper-cased. The first volume with
  // that folder decides, even when it lacks the file, so the order in which volumes were added
  // above matters.
  return [shared](std::string_view path, std::vector<uint8_t>& out) {
    size_t cut = path.find_first_of("\\/");
    if (cut == std::string_view::npos) return false;
    std::string folder = upper_ascii(path.substr(0, cut));
    std::string_view file = path.substr(cut + 1);
    for (const KitVolume& volume : shared->volumes)
      if (upper_ascii(kit_folder(volume.prefix)) == folder)
        return read_kit_file(volume, shared->game_dir, file, out);
    // Folders that no volume claims are looked for as real folders beside the game, through a
    // volume that carries only the prefix.
    KitVolume folder_only;
    folder_only.prefix = std::string(path.substr(0, cut)) + "\\";
    return read_kit_file(folder_only, shared->game_dir, file, out);
  };
}

void register_path_resolver(Kit& kit, const ArchiveState& state) {
  kit.set_path_resolver(make_path_resolver(state));
}

}  // namespace zefr
