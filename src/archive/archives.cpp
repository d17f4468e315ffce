// Opening the archives and the script, picture and music lookups.
#include "archive/archives.h"

#include <cstdio>

#include "archive/archive_io.h"
#include "archive/kit_paths.h"

namespace zefr {

namespace {

// How a family's files are named: a stem, plus the number its first volume carries.
struct FamilyNames {
  const char* base;  // file name stem
  int first_number;  // number of volume 0 when it carries one; 0: volume 0 is unnumbered
};

// The return after the switch covers a value outside the enumeration.
FamilyNames family_names(ArchiveFamily family) {
  switch (family) {
    case ArchiveFamily::kScript:
      return {"zr_scr", 0};
    case ArchiveFamily::kPicture:
      return {"zr_gra", 0};
    case ArchiveFamily::kAppend:
      return {"zr_apnd", 1};
    case ArchiveFamily::kMusic:
      return {"zr_bgm", 0};
    case ArchiveFamily::kOgm:
      return {"zr_ogm", 0};
    case ArchiveFamily::kAnim:
      return {"zr_anim", 0};
    case ArchiveFamily::kVoice:
      return {"zr_cv", 0};
    case ArchiveFamily::kSoundEffect:
      return {"zr_se", 0};
    case ArchiveFamily::kPng:
      return {"zr_pg", 0};
  }
  return {"zr_scr", 0};
}

// The magic a family's header must carry; 0 where a byte is not tested.
struct Magic {
  char variant;
  char digit;
};

// Reads one volume's directory. `magic` null: the header is not tested.
void read_volume(ArchiveVolume& volume, const std::string& path, EntryLayout layout,
                 const Magic* magic) {
  // Reset first, so every early return leaves an empty volume that keeps only its path. `present`
  // is set once the file exists, even when the header or directory is then refused.
  volume = ArchiveVolume{};
  volume.path = path;
  std::vector<uint8_t> header_bytes, directory;
  std::string error;
  if (!archive_io::read_head(path, header_bytes, directory, error)) return;
  volume.present = true;
  auto header = parse_archive_header(header_bytes);
  if (!header) return;
  if (magic) {
    // With a magic given, "ZR" and the family digit are always tested; the variant letter only
    // when it is non-zero.
    if (!header->is_zr() || header->family_digit() != magic->digit) return;
    if (magic->variant && header->variant() != magic->variant) return;
  }
  auto entries = parse_directory(*header, directory, layout, &error);
  if (!entries) return;
  volume.entries = std::move(*entries);
  index_volume(volume, layout == EntryLayout::kAppend);
}

// The prefix is the file name without ".zfr" plus a backslash: volume 1 gives zr_cv2.zfr and
// "zr_cv2\". Kit archives are read with the plain layout and no magic test, and a folder of that
// name also counts as present.
void open_kit_family(std::array<KitVolume, kKitVolumes>& volumes, ArchiveFamily family,
                     const std::string& game_dir) {
  for (int v = 0; v < kKitVolumes; ++v) {
    std::string file = archive_file_name(family, v);
    KitVolume& kit = volumes[size_t(v)];
    kit = KitVolume{};
    kit.prefix = file.substr(0, file.size() - 4) + "\\";
    read_volume(kit.archive, archive_io::join(game_dir, file), EntryLayout::kPlain, nullptr);
    kit.present = kit.archive.present || kit_folder_present(game_dir, kit.prefix);
  }
}

EntryRef ref_to(const ArchiveVolume& volume, const ArchiveEntry& entry) {
  return {volume.path, entry.offset, entry.size, entry.text_base, volume.scrambled};
}

std::optional<std::vector<uint8_t>> read_bytes(const ArchiveVolume& volume,
                                               const ArchiveEntry& entry) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!read_entry(ref_to(volume, entry), bytes, error)) return std::nullopt;
  return bytes;
}

// Searches from the highest volume down, so a name in both zr_apnd1 and zr_apnd3 resolves to
// zr_apnd3. `*in` is set only on a match.
const ArchiveEntry* find_append(const ArchiveState& state, std::string_view name, AppendKind kind,
                                const ArchiveVolume** in) {
  for (int v = kAppendVolumes - 1; v >= 0; --v) {
    const ArchiveVolume& volume = state.append[size_t(v)];
    if (const ArchiveEntry* entry = find_entry_of_kind(volume, name, int8_t(kind))) {
      *in = &volume;
      return entry;
    }
  }
  return nullptr;
}

// Takes an upper-cased name; picture_exists counts any such four-letter name as present without
// looking it up.
bool is_plain_screen_name(std::string_view upper) {
  return upper.size() == 4 && upper[0] == 'S';
}

}  // namespace

// Append volumes start numbering at 1 (volume 0 is zr_apnd1.zfr); other families leave volume 0
// unnumbered and then go on from 2, so script volume 1 is zr_scr2.zfr.
std::string archive_file_name(ArchiveFamily family, int volume) {
  FamilyNames names = family_names(family);
  int number = names.first_number ? volume + names.first_number : (volume ? volume + 1 : 0);
  return std::string(names.base) + (number ? std::to_string(number) : "") + ".zfr";
}

// The query is upper-cased to match the index; with repeated names the first in file order wins.
const ArchiveEntry* find_entry(const ArchiveVolume& volume, std::string_view name) {
  auto it = volume.index.find(upper_ascii(name));
  return it == volume.index.end() ? nullptr : &volume.entries[it->second];
}

namespace {
// One kind byte in front of the name keeps the same name of different kinds apart, such as a
// picture and a script both named OP.
std::string kind_key(int8_t kind, std::string_view upper_name) {
  return char(kind) + std::string(upper_name);
}
}  // namespace

const ArchiveEntry* find_entry_of_kind(const ArchiveVolume& volume, std::string_view name,
                                       int8_t kind) {
  auto it = volume.kind_index.find(kind_key(kind, upper_ascii(name)));
  return it == volume.kind_index.end() ? nullptr : &volume.entries[it->second];
}

// try_emplace keeps the first entry of a name, so later duplicates in the same volume are never
// found.
void index_volume(ArchiveVolume& volume, bool with_kinds) {
  volume.index.clear();
  volume.kind_index.clear();
  volume.index.reserve(volume.entries.size());
  if (with_kinds) volume.kind_index.reserve(volume.entries.size());
  for (uint32_t k = 0; k < volume.entries.size(); ++k) {
    const ArchiveEntry& entry = volume.entries[k];
    volume.index.try_emplace(entry.name, k);  // keeps the first occurrence
    if (with_kinds) volume.kind_index.try_emplace(kind_key(entry.kind, entry.name), k);
  }
}

int open_archives(ArchiveState& state, const std::string& game_dir, const std::string& disc_dir) {
  state.game_dir = game_dir;
  auto path = [&](ArchiveFamily f, int v) {
    return archive_io::join(game_dir, archive_file_name(f, v));
  };

  const Magic append_magic{0, '2'};
  for (int v = 0; v < kAppendVolumes; ++v)
    read_volume(state.append[size_t(v)], path(ArchiveFamily::kAppend, v), EntryLayout::kAppend,
                &append_magic);

  const Magic script_magic{'E', '0'};
  for (int v = 0; v < kScriptVolumes; ++v) {
    ArchiveVolume& volume = state.script[size_t(v)];
    read_volume(volume, path(ArchiveFamily::kScript, v), EntryLayout::kScript, &script_magic);
    // Set for every script volume, whether or not it was found; append scripts clear it in
    // find_script instead.
    volume.scrambled = true;
  }
  bool first_script_present = state.script[0].present;

  const Magic picture_magic{0, '1'};
  for (int v = 0; v < kPictureVolumes; ++v)
    read_volume(state.picture[size_t(v)], path(ArchiveFamily::kPicture, v), EntryLayout::kPlain,
                &picture_magic);

  state.music_mode = 0;
  read_volume(state.music, path(ArchiveFamily::kMusic, 0), EntryLayout::kPlain, nullptr);
  if (state.music.present) state.music_mode = 1;
  read_volume(state.ogm, path(ArchiveFamily::kOgm, 0), EntryLayout::kPlain, nullptr);
  if (state.ogm.present) state.music_mode = 0;

  open_kit_family(state.voice, ArchiveFamily::kVoice, game_dir);
  open_kit_family(state.sound_effect, ArchiveFamily::kSoundEffect, game_dir);
  open_kit_family(state.png, ArchiveFamily::kPng, game_dir);

  std::string anim = path(ArchiveFamily::kAnim, 0);
  // The disc folder is tried only when the game folder has no zr_anim.zfr.
  if (!archive_io::file_exists(anim) && !disc_dir.empty()) {
    std::string on_disc = archive_io::join(disc_dir, archive_file_name(ArchiveFamily::kAnim, 0));
    if (archive_io::file_exists(on_disc)) anim = on_disc;
  }
  read_volume(state.anim, anim, EntryLayout::kPlain, nullptr);

  for (size_t v = 0; v < state.sequences.size(); ++v) {
    KitVolume& kit = state.sequences[v];
    kit = KitVolume{};
    // Gives zr_jpg, zr_jpg2 and zr_jpg3.
    const std::string file = v == 0 ? "zr_jpg" : "zr_jpg" + std::to_string(v + 1);
    kit.prefix = file + "\\";
    read_volume(kit.archive, archive_io::join(game_dir, file + ".zfr"), EntryLayout::kPlain,
                nullptr);
    kit.present = kit.archive.present || kit_folder_present(game_dir, kit.prefix);
  }

  return first_script_present ? 0 : 1;
}

// Scripts in append volumes win over the script volumes and are never scrambled; each group is
// searched from its highest volume down.
std::optional<EntryRef> find_script(const ArchiveState& state, std::string_view name) {
  const ArchiveVolume* volume = nullptr;
  if (const ArchiveEntry* entry = find_append(state, name, AppendKind::kScript, &volume)) {
    EntryRef ref = ref_to(*volume, *entry);
    ref.scrambled = false;
    return ref;
  }
  for (int v = kScriptVolumes - 1; v >= 0; --v) {
    const ArchiveVolume& script = state.script[size_t(v)];
    if (const ArchiveEntry* entry = find_entry(script, name)) return ref_to(script, *entry);
  }
  return std::nullopt;
}

bool read_entry(const EntryRef& entry, std::vector<uint8_t>& out, std::string& error) {
  return archive_io::read_range(entry.path, entry.offset, entry.size, out, error);
}

// Searches append pictures, then PNG kits, then picture volumes, each from the highest volume
// down. An entry that is found but cannot be read falls through to the next source.
std::optional<PictureBytes> find_picture_bytes(const ArchiveState& state, std::string_view name) {
  const ArchiveVolume* volume = nullptr;
  if (const ArchiveEntry* entry = find_append(state, name, AppendKind::kPicture, &volume)) {
    if (auto bytes = read_bytes(*volume, *entry))
      return PictureBytes{PictureSource::kArchivePicture, std::move(*bytes)};
  }
  for (int v = kKitVolumes - 1; v >= 0; --v) {
    const KitVolume& png = state.png[size_t(v)];
    std::vector<uint8_t> bytes;
    if (png.present && read_kit_file(png, state.game_dir, std::string(name) + ".png", bytes))
      return PictureBytes{PictureSource::kPng, std::move(bytes)};
  }
  for (int v = kPictureVolumes - 1; v >= 0; --v) {
    const ArchiveVolume& picture = state.picture[size_t(v)];
    if (const ArchiveEntry* entry = find_entry(picture, name)) {
      if (auto bytes = read_bytes(picture, *entry))
        return PictureBytes{PictureSource::kArchivePicture, std::move(*bytes)};
    }
  }
  return std::nullopt;
}

// The same sources as find_picture_bytes, but nothing is read, so an entry that exists yet cannot
// be read still counts.
bool picture_exists(const ArchiveState& state, std::string_view name) {
  if (is_plain_screen_name(upper_ascii(name))) return true;
  const ArchiveVolume* volume = nullptr;
  if (find_append(state, name, AppendKind::kPicture, &volume)) return true;
  for (const KitVolume& png : state.png)
    if (png.present && kit_file_exists(png, state.game_dir, std::string(name) + ".png"))
      return true;
  for (const ArchiveVolume& picture : state.picture)
    if (find_entry(picture, name)) return true;
  return false;
}

// A file without "ZR" is listed with the plain layout rather than refused.
EntryLayout layout_for_header(const ArchiveHeader& header) {
  if (!header.is_zr()) return EntryLayout::kPlain;
  switch (header.family_digit()) {
    case '0':
      return EntryLayout::kScript;
    case '2':
      return EntryLayout::kAppend;
    default:
      return EntryLayout::kPlain;
  }
}

// An explicit `layout` overrides the header's family digit. Only a script layout with variant 'E'
// counts as scrambled. Errors come back prefixed with the path.
std::optional<ArchiveListing> read_archive_listing(const std::string& path,
                                                   std::optional<EntryLayout> layout,
                                                   std::string& error) {
  std::vector<uint8_t> header_bytes, directory;
  if (!archive_io::read_head(path, header_bytes, directory, error)) {
    error = path + ": cannot open";
    return std::nullopt;
  }
  auto header = parse_archive_header(header_bytes);
  if (!header) {
    error = path + ": shorter than an archive header";
    return std::nullopt;
  }
  ArchiveListing listing;
  listing.header = *header;
  listing.layout = layout ? *layout : layout_for_header(*header);
  listing.scrambled = listing.layout == EntryLayout::kScript && header->variant() == 'E';
  auto entries = parse_directory(*header, directory, listing.layout, &error);
  if (!entries) {
    error = path + ": " + error;
    return std::nullopt;
  }
  listing.entries = std::move(*entries);
  return listing;
}

// Track 3 becomes "M03" and track 123 "M123". Only zr_bgm.zfr is searched, whatever music_mode
// says.
std::optional<EntryRef> find_music_track(const ArchiveState& state, int track) {
  char name[16];
  std::snprintf(name, sizeof name, "M%02d", track);
  if (const ArchiveEntry* entry = find_entry(state.music, name)) return ref_to(state.music, *entry);
  return std::nullopt;
}

}  // namespace zefr
