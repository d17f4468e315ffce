// zfr decode: a picture entry in the archive picture format to an RGBA PNG, alpha kept.
//   zfr decode ARCHIVE NAME OUT.png   the entry NAME of a picture or append archive
//   zfr decode FILE.zgp OUT.png       a single entry stored as its own file
#include <cstdint>
#include <string>
#include <vector>

#include "archive/picture_codec.h"
#include "platform/files.h"
#include "platform/png.h"
#include "zfr/commands.h"

namespace zfr {
namespace {

int write_decoded(std::span<const uint8_t> entry, const std::string& what, const std::string& out) {
  const zefr::PictureResult picture = zefr::decode_picture(entry);
  if (!picture.ok()) return fail("decode: " + what + ": " + picture.error);
  std::string error;
  if (!zefr::write_png_file(picture.image, out, &error)) return fail("decode: " + error);
  return 0;
}

int decode_entry_file(const std::string& path, const std::string& out) {
  std::vector<uint8_t> entry;
  std::string error;
  if (!zefr::read_file(path, entry, error)) return fail("decode: " + error);
  return write_decoded(entry, path, out);
}

int decode_archive_entry(const std::string&, const std::string&, const std::string&) {
  return fail("decode: reading entries from archives is not built yet (give a .zgp file)");
}

}  // namespace

int cmd_decode(Args args) {
  if (args.size() == 2) return decode_entry_file(args[0], args[1]);
  if (args.size() == 3) return decode_archive_entry(args[0], args[1], args[2]);
  return fail("decode: usage: zfr decode ARCHIVE NAME OUT.png | zfr decode FILE.zgp OUT.png");
}

}  // namespace zfr
