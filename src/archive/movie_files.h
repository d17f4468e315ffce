// Movies are played from files: an entry is copied out of its archive into a private folder
// inside the system's temporary folder, and removed again when the movie ends.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive_state.h"

namespace zefr {

// The upper-cased name without a ".MPG" suffix, reduced to a safe file name (bytes outside
// A-Z a-z 0-9 . _ - become '_'; never empty, "." or "..").
std::string movie_entry_name(std::string_view name);
std::string safe_file_name(std::string_view name);

// Kind 0: the entry from zr_anim.zfr as NAME.mpg (an existing copy is reused); other kinds:
// the entry from zr_ogm.zfr as NAME.ogg. Returns the file's path, or "" when not found.
std::string movie_to_temp_file(ArchiveState& state, std::string_view name, int kind);

// The same for append volumes 9..1, entries of kind 2 (".ogg") or 7 (".mpg").
std::string append_movie_to_temp_file(ArchiveState& state, std::string_view name, int kind);

// Deletes the remembered movie files (a second attempt for one still held by the player).
void remove_temp_movie(ArchiveState& state);

// Removes the remembered files and the private folder; for the end of the run.
void close_temp_movies(ArchiveState& state);

}  // namespace zefr
