// zfr decode: a picture entry in the archive picture format to an RGBA PNG, alpha kept.
//   zfr decode ARCHIVE NAME OUT.png   the entry NAME of a picture or append archive
//   zfr decode FILE.zgp OUT.png       a single entry stored as its own file
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "archive/picture_codec.h"
#include "platform/files.h"
#include "platform/png.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/pack_options.h"

namespace zfr {
namespace {

int write_decoded(std::span<const uint8_t> entry, const std::string& what, const std::string& out) {
  const zefr::PictureResult picture = zefr::decode_picture(entry);
  if (!picture.ok()) return fail("decode: " + what + ": " + picture.error);
  std::vector<uint8_t> png;
  if (!zefr::write_png(picture.image, png))
    return fail("decode: " + what + ": PNG encoding failed");
  std::string error;
  if (!zefr::write_output(out, png, error)) return fail("decode: " + error);
  return 0;
}

int decode_entry_file(const std::string& path, const std::string& out) {
  std::vector<uint8_t> entry;
  std::string error;
  if (!zefr::read_file(path, entry, error)) return fail("decode: " + error);
  return write_decoded(entry, path, out);
}

// The first entry of that name; in an append archive, the first of that name with the
// picture kind.
int decode_archive_entry(const std::string& archive, const std::string& name,
                         const std::string& out) {
  std::string error;
  auto listing = zefr::read_archive_listing(archive, std::nullopt, error);
  if (!listing) return fail("decode: " + error);
  zefr::ArchiveVolume volume;
  volume.path = archive;
  volume.entries = listing->entries;
  const bool append = listing->layout == zefr::EntryLayout::kAppend;
  zefr::index_volume(volume, append);
  const std::string wanted = name_from_command_line(name);
  const zefr::ArchiveEntry* entry =
      append ? zefr::find_entry_of_kind(volume, wanted, int8_t(zefr::AppendKind::kPicture))
             : zefr::find_entry(volume, wanted);
  if (!entry) return fail("decode: " + archive + " has no picture entry " + name);
  std::vector<uint8_t> bytes;
  if (!zefr::read_entry({archive, entry->offset, entry->size}, bytes, error))
    return fail("decode: " + error);
  return write_decoded(bytes, archive + ": " + entry->name, out);
}

}  // namespace

int cmd_decode(Args args) {
  std::string error;
  if ((args.size() == 2 || args.size() == 3) &&
      !output_is_not_an_input(args.back(), {args[0]}, error))
    return fail("decode: " + error);
  if (args.size() == 2) return decode_entry_file(args[0], args[1]);
  if (args.size() == 3) return decode_archive_entry(args[0], args[1], args[2]);
  return fail("decode: usage: zfr decode ARCHIVE NAME OUT.png | zfr decode FILE.zgp OUT.png");
}

}  // namespace zfr
