// Files the kit reads by folder-style paths ("zr_cv\NAME.ogg"): found in the archive named
// after the folder ("zr_cv.zfr", entries keeping their extension) or in a real folder of
// that name beside the game. Names compare case-insensitively; "\" and "/" both separate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_state.h"
#include "platform/kit.h"

namespace zefr {

// "zr_cv\" -> "zr_cv".
std::string kit_folder(std::string_view prefix);

// Whether a real folder of the prefix's name (in any letter case) is beside the game.
bool kit_folder_present(const std::string& game_dir, std::string_view prefix);

// Reads `file` (a name below the volume's folder, e.g. "NAME.ogg") from the volume's archive,
// or else from the real folder. An archive entry is matched by the upper-cased name, then by
// the name without its extension. False when neither has it or the name leaves the folder.
bool read_kit_file(const KitVolume& volume, const std::string& game_dir, std::string_view file,
                   std::vector<uint8_t>& out);
bool kit_file_exists(const KitVolume& volume, const std::string& game_dir, std::string_view file);

// A resolver over the voice, sound-effect and PNG volumes and "zr_ogm\" of `state` (a copy
// taken now); other folders are looked for as real folders beside the game.
PathResolver make_path_resolver(const ArchiveState& state);

// Registers that resolver with the kit.
void register_path_resolver(Kit& kit, const ArchiveState& state);

}  // namespace zefr
