// Loading a picture by name from the game's archives: append volumes (kind 1), then the PNG
// volumes, then the picture volumes; the first that has the name wins.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive_state.h"
#include "platform/image.h"

namespace zefr {

struct LoadedPicture {
  Image image;         // empty when nothing was loaded
  bool found = false;  // some family has the name (the picture may still be damaged)
  bool quiet = false;  // loaded through the quiet variant: a missing picture is not reported
  std::string error;   // why nothing was loaded: a damaged entry or PNG; empty when not found
  bool ok() const { return !image.empty(); }
};

// The picture `name`, decoded from the archive picture format or from PNG.
LoadedPicture load_picture(const ArchiveState& archives, std::string_view name);

// The same, marked quiet: whoever reports missing pictures leaves this one out.
LoadedPicture load_picture_quiet(const ArchiveState& archives, std::string_view name);

}  // namespace zefr
