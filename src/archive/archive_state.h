// The archive record the Engine owns: every volume's in-memory directory, read once at start.
// Archive files are not held open; entries are read by offset when asked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/archive_format.h"

namespace zefr {

inline constexpr int kScriptVolumes = 3;
inline constexpr int kPictureVolumes = 10;
inline constexpr int kAppendVolumes = 9;
inline constexpr int kKitVolumes = 10;

struct ArchiveVolume {
  std::string path;                   // the archive file
  bool present = false;               // the file could be opened (even when its header was refused)
  bool scrambled = false;             // script volumes: entries are scrambled
  std::vector<ArchiveEntry> entries;  // file order
  std::unordered_map<std::string, uint32_t> index;  // upper-cased name -> first entry
  // Kind byte followed by the upper-cased name -> first entry of that name and kind.
  std::unordered_map<std::string, uint32_t> kind_index;
};

// A volume of the kit's own archives (voices, sound effects, PNG pictures): reached through
// folder-style paths such as "zr_cv\NAME.ogg".
struct KitVolume {
  std::string prefix;    // "zr_cv\", "zr_cv2\", ...
  bool present = false;  // the archive or a real folder of that name is beside the game
  ArchiveVolume archive;
};

struct ArchiveState {
  std::string game_dir;
  std::array<ArchiveVolume, kAppendVolumes> append;  // [0] is zr_apnd1.zfr
  std::array<ArchiveVolume, kScriptVolumes> script;
  std::array<ArchiveVolume, kPictureVolumes> picture;
  ArchiveVolume music;  // zr_bgm.zfr
  ArchiveVolume ogm;    // zr_ogm.zfr
  ArchiveVolume anim;   // zr_anim.zfr
  int music_mode = 0;   // 1: music from zr_bgm.zfr; 0 again when zr_ogm.zfr is there too
  std::array<KitVolume, kKitVolumes> voice;
  std::array<KitVolume, kKitVolumes> sound_effect;
  std::array<KitVolume, kKitVolumes> png;
  std::array<KitVolume, 3> sequences;  // zr_jpg, zr_jpg2, zr_jpg3: picture sequences

  std::string temp_dir;           // private folder for movie files, made on first use
  std::string temp_movie;         // movie file copied from zr_ogm / zr_anim
  std::string temp_movie_append;  // movie file copied from an append volume
};

}  // namespace zefr
