// zfr extract ARCHIVE NAME OUTFILE: an entry's bytes; script-archive entries descrambled.
#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "platform/files.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/pack_family.h"
#include "zfr/pack_options.h"

namespace zfr {

int cmd_extract(Args args) {
  ArchiveOptions options;
  std::string error;
  if (!parse_archive_options(args, true, options, error)) return fail("extract: " + error);
  if (options.positional.size() != 3)
    return fail("extract: usage: zfr extract ARCHIVE NAME OUTFILE");
  const std::string& archive = options.positional[0];
  if (!output_is_not_an_input(options.positional[2], {archive}, error))
    return fail("extract: " + error);
  std::optional<zefr::EntryLayout> layout;
  if (!options.family.empty()) {
    const PackFamily* family = find_pack_family(options.family);
    if (!family) return fail("extract: unknown family '" + options.family + "'");
    layout = family->layout;
  }
  auto listing = zefr::read_archive_listing(archive, layout, error);
  if (!listing) return fail("extract: " + error);

  zefr::ArchiveVolume volume;
  volume.path = archive;
  volume.entries = listing->entries;
  zefr::index_volume(volume);
  const zefr::ArchiveEntry* entry =
      zefr::find_entry(volume, name_from_command_line(options.positional[1]));
  if (!entry) return fail("extract: " + archive + " has no entry " + options.positional[1]);

  std::vector<uint8_t> bytes;
  if (!zefr::read_entry({archive, entry->offset, entry->size}, bytes, error))
    return fail("extract: " + error);
  bool scrambled =
      listing->scrambled || (listing->layout == zefr::EntryLayout::kScript && layout.has_value());
  if (scrambled) {
    std::string key;
    if (!archive_script_key(archive, options.script_key, key, error))
      return fail("extract: " + error);
    zefr::descramble_script(bytes, key);
  }
  if (!zefr::write_output(options.positional[2], bytes, error)) return fail("extract: " + error);
  return 0;
}

}  // namespace zfr
