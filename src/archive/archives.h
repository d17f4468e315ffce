// Opening the game's archives and finding entries in them by name.
//
// Precedence: append volumes (9 down to 1) before the base families, and within a family a
// higher volume before a lower one. Names compare upper-cased; the first entry of a name in
// a volume wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_state.h"

namespace zefr {

enum class ArchiveFamily : uint8_t {
  kScript,
  kPicture,
  kAppend,
  kMusic,
  kOgm,
  kAnim,
  kVoice,
  kSoundEffect,
  kPng,
};

// The file name of volume `volume` (0-based) of a family: "zr_scr.zfr", "zr_scr2.zfr", ...;
// append volumes are "zr_apnd1.zfr" for volume 0.
std::string archive_file_name(ArchiveFamily family, int volume);

// Reads every archive beside the game into `state` (replacing what it held). Returns 0, or 1
// when the first script archive "zr_scr.zfr" is missing. Damaged volumes are skipped.
// `disc_dir`, when not empty, is where "zr_anim.zfr" is also looked for.
int open_archives(ArchiveState& state, const std::string& game_dir,
                  const std::string& disc_dir = "");

// Where an entry's bytes lie.
struct EntryRef {
  std::string path;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t text_base = 0;  // read-text base of script entries
  bool scrambled = false;  // script-archive entries
};

// The first entry named `name` in one volume, or nothing.
const ArchiveEntry* find_entry(const ArchiveVolume& volume, std::string_view name);

// The first entry named `name` whose kind is `kind` (append volumes), or nothing.
const ArchiveEntry* find_entry_of_kind(const ArchiveVolume& volume, std::string_view name,
                                       int8_t kind);

// Builds the name index of a volume from its entries (first occurrence wins); `with_kinds`
// also builds the index by name and kind that append lookups use.
void index_volume(ArchiveVolume& volume, bool with_kinds = false);

// Append volumes 9..1 with kind 0, then script volumes 3..1.
std::optional<EntryRef> find_script(const ArchiveState& state, std::string_view name);

// Reads an entry's bytes; false with a reason when the file is gone or too short.
bool read_entry(const EntryRef& entry, std::vector<uint8_t>& out, std::string& error);

enum class PictureSource : uint8_t {
  kArchivePicture,  // the archive picture format
  kPng,             // a PNG file from a PNG volume
};

struct PictureBytes {
  PictureSource source = PictureSource::kArchivePicture;
  std::vector<uint8_t> bytes;
};

// Append volumes 9..1 (kind 1), PNG volumes 9..0 ("NAME.png"), picture volumes 9..0.
std::optional<PictureBytes> find_picture_bytes(const ArchiveState& state, std::string_view name);

// Whether a picture of that name can be had: a built-in plain screen ("S" and three more
// characters), an append picture, a PNG in a present PNG volume, or a picture-volume entry.
// Composite names ("#...") belong to the sprite sets and are answered by the graphics layer.
bool picture_exists(const ArchiveState& state, std::string_view name);

// One archive file's header and directory, for the toolkit.
struct ArchiveListing {
  ArchiveHeader header;
  EntryLayout layout = EntryLayout::kPlain;
  bool scrambled = false;  // a script archive with variant 'E'
  std::vector<ArchiveEntry> entries;
};

// The layout a header announces: family digit '0' script, '2' append, anything else plain.
EntryLayout layout_for_header(const ArchiveHeader& header);

// Reads the directory of the archive at `path`, in the given layout or the announced one.
// Nothing, with a reason, when the file is missing, not an archive or damaged.
std::optional<ArchiveListing> read_archive_listing(const std::string& path,
                                                   std::optional<EntryLayout> layout,
                                                   std::string& error);

// The entry "M%02d" of the music archive.
std::optional<EntryRef> find_music_track(const ArchiveState& state, int track);

}  // namespace zefr
