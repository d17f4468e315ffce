// zfr list ARCHIVE: one line per entry, NAME<TAB>OFFSET<TAB>SIZE, then the read-text base
// for script and append archives and the kind for append archives.
#include <cstdio>

#include "archive/archives.h"
#include "zfr/commands.h"
#include "zfr/pack_family.h"
#include "zfr/pack_options.h"

namespace zfr {

int cmd_list(Args args) {
  ArchiveOptions options;
  std::string error;
  if (!parse_archive_options(args, true, options, error)) return fail("list: " + error);
  if (options.positional.size() != 1) return fail("list: usage: zfr list ARCHIVE");
  std::optional<zefr::EntryLayout> layout;
  if (!options.family.empty()) {
    const PackFamily* family = find_pack_family(options.family);
    if (!family) return fail("list: unknown family '" + options.family + "'");
    layout = family->layout;
  }
  const std::string& path = options.positional[0];
  auto listing = zefr::read_archive_listing(path, layout, error);
  if (!listing) return fail("list: " + error);
  if (listing->entries.empty()) {
    // Music and animation archives carry no mark, so an empty one cannot be told from any
    // other file that starts with zeros: say which it looks like.
    const uint8_t* mark = listing->header.magic;
    if (mark[0] != 'Z' || mark[1] != 'R')
      return fail("list: " + path + ": no entries and no archive mark: not an archive");
    std::fprintf(stderr, "zfr: list: %s: the archive has no entries\n", path.c_str());
  }

  for (const zefr::ArchiveEntry& e : listing->entries) {
    std::string line =
        name_for_display(e.name) + "\t" + std::to_string(e.offset) + "\t" + std::to_string(e.size);
    if (listing->layout != zefr::EntryLayout::kPlain) line += "\t" + std::to_string(e.text_base);
    if (listing->layout == zefr::EntryLayout::kAppend) line += "\t" + std::to_string(e.kind);
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

}  // namespace zfr
