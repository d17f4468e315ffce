#include "zfr/pack_picture.h"

#include "zfr/pack_family.h"

namespace zfr {

std::optional<std::vector<uint8_t>> picture_entry_bytes(const std::string& path,
                                                        std::vector<uint8_t> file,
                                                        std::string& error) {
  std::string ext = lower_extension(path);
  if (ext == ".zgp") return file;
  if (ext == ".png")
    error = path + ": picture encoding from PNG is not built yet (give a .zgp made by zfr encode)";
  else
    error = path + ": a picture input must be a .png or .zgp file";
  return std::nullopt;
}

}  // namespace zfr
