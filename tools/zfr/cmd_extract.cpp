// zfr extract ARCHIVE NAME OUTFILE: an entry's bytes; script-archive entries descrambled.
#include <algorithm>

#include "archive/archive_io.h"
#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "platform/files.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/pack_family.h"
#include "zfr/pack_options.h"

namespace zfr {

// This is 1 MiB. Each read, descramble and write in the copy loop below handles at most this many
// bytes.
constexpr uint64_t kPieceSize = uint64_t(1) << 20;

int cmd_extract(Args args) {
  ArchiveOptions options;
  std::string error;
  if (!parse_archive_options(args, true, options, error)) return fail("extract: " + error);
  if (options.positional.size() != 3)
    return fail("extract: usage: zfr extract ARCHIVE NAME OUTFILE");
  const std::string& archive = options.positional[0];
  if (!output_is_not_an_input(options.positional[2], {archive}, error))
    return fail("extract: " + error);
  // Stays empty unless --family names a known pack family. In that case the family's layout is
  // forced on read_archive_listing instead of being detected.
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

  // An entry is descrambled when the listing reports the archive as scrambled. It is also
  // descrambled when --family forced the script layout, even if the listing did not report
  // scrambling.
  bool scrambled =
      listing->scrambled || (listing->layout == zefr::EntryLayout::kScript && layout.has_value());
  std::string key;
  if (scrambled && !archive_script_key(archive, options.script_key, key, error))
    return fail("extract: " + error);
  // The end is summed in 64 bits before comparing. For example, offset 4,000,000 plus size 200,000
  // against a 4,100,000-byte file gives 4,200,000, which is refused. A file whose length cannot be
  // read is refused too.
  const auto length = zefr::archive_io::file_length(archive);
  if (!length || uint64_t(entry->offset) + entry->size > *length)
    return fail("extract: " + archive + ": entry " + options.positional[1] +
                " lies past the end of the file");
  // The entry passes through in pieces, so a large one is never whole in memory.
  zefr::OutputStream out;
  if (!out.open(options.positional[2], error)) return fail("extract: " + error);
  std::vector<uint8_t> piece;
  for (uint64_t done = 0; done < entry->size;) {
    // The last piece takes what remains. For example, a 2.5 MiB entry goes out as 1 MiB, 1 MiB,
    // then 0.5 MiB.
    const size_t size = size_t(std::min<uint64_t>(entry->size - done, kPieceSize));
    if (!zefr::archive_io::read_range(archive, entry->offset + done, size, piece, error))
      return fail("extract: " + error);
    // `done` is the piece's offset within the entry. The descrambling follows the piece's place in
    // the entry rather than starting over at each piece.
    if (scrambled) zefr::descramble_script(piece, key, done);
    if (!out.append(piece, error)) return fail("extract: " + error);
    done += size;
  }
  // Commit runs only after every piece has been appended. Any error return in the loop leaves
  // before it.
  if (!out.commit(error)) return fail("extract: " + error);
  return 0;
}

}  // namespace zfr
