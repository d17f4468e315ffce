/*
 * Copies movie entries out of their archives into a private folder and records each copy's path in
 * `state` so it can be deleted later. The folder is made on the first copy and kept in
 * `state.temp_dir`. Plain and append copies are remembered in separate fields, and each newer copy
 * of a kind replaces that kind's remembered path. close_temp_movies ends the cycle by removing
 * both copies and the folder.
 */
#include "archive/movie_files.h"

#include "archive/archive_io.h"
#include "archive/archives.h"

namespace zefr {

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Copies `entry` of `volume` to NAME + extension in the private folder; "" on failure.
std::string copy_out(ArchiveState& state, const ArchiveVolume& volume, const ArchiveEntry& entry,
                     const std::string& name, const char* extension, bool reuse,
                     std::string& remembered) {
  // A failed folder creation is retried on the next copy, since the name stays empty.
  if (state.temp_dir.empty()) state.temp_dir = archive_io::make_private_temp_dir();
  if (state.temp_dir.empty()) return {};
  std::string target = archive_io::join(state.temp_dir, safe_file_name(name) + extension);
  std::string error;
  // With `reuse`, a file already at the target is taken as it is and no bytes are copied; a failed
  // copy leaves `remembered` untouched.
  if (!(reuse && archive_io::file_exists(target)) &&
      !archive_io::copy_range(volume.path, entry.offset, entry.size, target, error))
    return {};
  remembered = target;
  return target;
}

void remove_remembered(std::string& path) {
  // A path is forgotten once it is removed or no longer exists; after two failures it stays
  // remembered for a later call.
  for (int attempt = 0; attempt < 2 && !path.empty(); ++attempt)
    if (archive_io::remove_file(path) || !archive_io::file_exists(path)) path.clear();
}

}  // namespace

std::string safe_file_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '_' || c == '-';
    out += safe ? c : '_';
  }
  // The prefix keeps the result a plain file name: "" becomes "_", ".." becomes "_..", while the
  // loop has already turned "a b" into "a_b".
  if (out.empty() || out == "." || out == "..") out = "_" + out;
  return out;
}

std::string movie_entry_name(std::string_view name) {
  std::string upper = upper_ascii(name);
  if (ends_with(upper, ".MPG")) upper.resize(upper.size() - 4);
  return upper;
}

std::string movie_to_temp_file(ArchiveState& state, std::string_view name, int kind) {
  std::string entry_name = movie_entry_name(name);
  // Any nonzero kind selects the OGM archive and an ".ogg" copy that is rewritten each time; kind
  // 0 selects the animation archive and reuses an existing ".mpg".
  const ArchiveVolume& volume = kind != 0 ? state.ogm : state.anim;
  const ArchiveEntry* entry = find_entry(volume, entry_name);
  if (!entry) return {};
  return copy_out(state, volume, *entry, entry_name, kind != 0 ? ".ogg" : ".mpg", kind == 0,
                  state.temp_movie);
}

std::string append_movie_to_temp_file(ArchiveState& state, std::string_view name, int kind) {
  if (kind != int(AppendKind::kOggMovie) && kind != int(AppendKind::kMpgMovie)) return {};
  std::string entry_name = movie_entry_name(name);
  // Volumes are searched from the highest index down, and the first that holds an entry of that
  // name and kind is copied.
  for (int v = kAppendVolumes - 1; v >= 0; --v) {
    const ArchiveVolume& volume = state.append[size_t(v)];
    if (const ArchiveEntry* entry = find_entry_of_kind(volume, entry_name, int8_t(kind)))
      return copy_out(state, volume, *entry, entry_name,
                      kind == int(AppendKind::kOggMovie) ? ".ogg" : ".mpg", false,
                      state.temp_movie_append);
  }
  return {};
}

void remove_temp_movie(ArchiveState& state) {
  remove_remembered(state.temp_movie);
  remove_remembered(state.temp_movie_append);
}

void close_temp_movies(ArchiveState& state) {
  remove_temp_movie(state);
  if (state.temp_dir.empty()) return;
  // Reused movie copies may remain; the folder goes only when empty.
  archive_io::remove_folder(state.temp_dir);
  // The name is cleared even if the folder stayed, so the next copy asks for a folder again.
  state.temp_dir.clear();
}

}  // namespace zefr
