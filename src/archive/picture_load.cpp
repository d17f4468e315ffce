/*
 * Finds a named picture's bytes in the archives and decodes them, as PNG through read_png or else
 * as the archive picture format. A failed decode keeps the image empty and records an error
 * prefixed with the name.
 */
#include "archive/picture_load.h"

#include "archive/archives.h"
#include "archive/picture_codec.h"
#include "platform/png.h"

namespace zefr {

LoadedPicture load_picture(const ArchiveState& archives, std::string_view name) {
  LoadedPicture loaded;
  auto found = find_picture_bytes(archives, name);
  // A name no archive has leaves found false and error empty.
  if (!found) return loaded;
  loaded.found = true;
  if (found->source == PictureSource::kPng) {
    std::string error;
    if (auto image = read_png(found->bytes, &error))
      loaded.image = std::move(*image);
    else
      loaded.error = std::string(name) + ".png: " + error;
    return loaded;
  }
  PictureResult decoded = decode_picture(found->bytes);
  if (decoded.ok())
    loaded.image = std::move(decoded.image);
  else
    loaded.error = std::string(name) + ": " + decoded.error;
  return loaded;
}

LoadedPicture load_picture_quiet(const ArchiveState& archives, std::string_view name) {
  LoadedPicture loaded = load_picture(archives, name);
  loaded.quiet = true;
  return loaded;
}

}  // namespace zefr
