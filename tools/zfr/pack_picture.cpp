/*
 * Gives the bytes stored in an archive for a picture input, choosing by extension with case
 * ignored. A .zgp file is passed through unchecked, a .png file is decoded and re-encoded into the
 * archive picture format, and any other file is refused. Each message is prefixed with the input's
 * path.
 */
#include "zfr/pack_picture.h"

#include "archive/picture_codec.h"
#include "platform/png.h"
#include "zfr/pack_family.h"

namespace zfr {

std::optional<std::vector<uint8_t>> picture_entry_bytes(const std::string& path,
                                                        std::vector<uint8_t> file,
                                                        std::string& error) {
  std::string ext = lower_extension(path);
  if (ext == ".zgp") return file;
  if (ext != ".png") {
    error = path + ": a picture input must be a .png or .zgp file";
    return std::nullopt;
  }
  // read_png writes its reason into `error`, which is then prefixed with the path.
  const auto image = zefr::read_png(file, &error);
  if (!image) {
    error = path + ": " + error;
    return std::nullopt;
  }
  std::vector<uint8_t> entry = zefr::encode_picture(*image);
  // An empty result means the encoder could not store the image.
  if (entry.empty()) {
    error = path + ": the picture cannot be stored";
    return std::nullopt;
  }
  return entry;
}

}  // namespace zfr
