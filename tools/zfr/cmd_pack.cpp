// zfr pack --family F OUT.zfr FILE...: one entry per file, written atomically as each file is
// read.
#include <cstdio>

#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/pack_archive.h"
#include "zfr/pack_options.h"

namespace zfr {

namespace {

// Packs of more files than this show their progress on stderr.
constexpr size_t kProgressFrom = 300;
// The report appears every this many files and once more at the last file. It appears only for
// packs of more than kProgressFrom files.
constexpr size_t kProgressEvery = 250;

// Handed to write_pack as its progress callback. For example, 1000 files report at 250, 500, 750
// and 1000. Exactly 300 files report nothing, since the test is strictly greater.
void show_progress(size_t done, size_t total) {
  if (total > kProgressFrom && (done % kProgressEvery == 0 || done == total))
    std::fprintf(stderr, "zfr: pack: read %zu of %zu files\n", done, total);
}

}  // namespace

int cmd_pack(Args args) {
  ArchiveOptions options;
  std::string error;
  if (!parse_archive_options(args, true, options, error)) return fail("pack: " + error);
  // A lone positional argument is taken as OUT with no files. It gets its own message before the
  // general usage check.
  if (options.positional.size() == 1)
    return fail("pack: no input files for " + options.positional[0] + "; nothing written");
  if (options.family.empty() || options.positional.size() < 2)
    return fail("pack: usage: zfr pack --family F OUT.zfr FILE...");
  const PackFamily* family = find_pack_family(options.family);
  if (!family)
    return fail("pack: unknown family '" + options.family + "' (" + pack_family_names() + ")");
  const std::string& out_path = options.positional[0];
  std::span<const std::string> files = std::span(options.positional).subspan(1);
  // The entry count is checked before any input is read or any output opened.
  if (files.size() > zefr::kMaxArchiveEntries)
    return fail("pack: " + std::to_string(files.size()) + " files exceed the archive's limit of " +
                std::to_string(zefr::kMaxArchiveEntries) + " entries");

  // Every input file is compared with OUT, so packing an archive into itself is refused before
  // reading.
  if (!output_is_not_an_input(out_path, files, error)) return fail("pack: " + error);

  std::string key;
  // Only scrambling families need a key. It is resolved from OUT's path, the archive being
  // written.
  if (family->scrambles && !archive_script_key(out_path, options.script_key, key, error))
    return fail("pack: " + error);

  if (!write_pack(*family, files, key, out_path, show_progress, error))
    return fail("pack: " + error);
  return 0;
}

}  // namespace zfr
