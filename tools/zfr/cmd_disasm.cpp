// zfr disasm FILE.CMP | ARCHIVE NAME: a readable listing of a compiled script, from a file or
// from an entry of a script archive (descrambled as extract does).
#include <cstdio>

#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "platform/files.h"
#include "platform/printable.h"
#include "script/disassembler.h"
#include "zfr/commands.h"
#include "zfr/pack_options.h"

namespace zfr {
namespace {

// Reads the entry named by the second positional argument from the archive named by the first.
// When the listing reports the archive as scrambled, it descrambles the entry with that archive's
// script key. On any failure it returns false with `error` set.
bool read_archive_script(const ArchiveOptions& options, std::vector<uint8_t>& bytes,
                         std::string& error) {
  const std::string& archive = options.positional[0];
  auto listing = zefr::read_archive_listing(archive, std::nullopt, error);
  if (!listing) return false;
  zefr::ArchiveVolume volume;
  volume.path = archive;
  volume.entries = listing->entries;
  // The volume is indexed before find_entry looks the name up in it, the same order the other
  // archive commands use.
  zefr::index_volume(volume);
  const zefr::ArchiveEntry* entry =
      zefr::find_entry(volume, name_from_command_line(options.positional[1]));
  if (!entry) {
    error = archive + " has no entry " + options.positional[1];
    return false;
  }
  if (!zefr::read_entry({archive, entry->offset, entry->size}, bytes, error)) return false;
  // The whole entry is in memory here, so it is descrambled in one call from its start. Extract
  // descrambles piece by piece instead, passing each piece's offset.
  if (listing->scrambled) {
    std::string key;
    if (!archive_script_key(archive, options.script_key, key, error)) return false;
    zefr::descramble_script(bytes, key);
  }
  return true;
}

}  // namespace

int cmd_disasm(Args args) {
  ArchiveOptions options;
  std::string error;
  // Disasm never reads options.family, so no family decides the layout. read_archive_listing
  // always gets std::nullopt here.
  if (!parse_archive_options(args, false, options, error)) return fail("disasm: " + error);
  if (options.positional.empty() || options.positional.size() > 2)
    return fail("disasm: usage: zfr disasm FILE.CMP | ARCHIVE NAME");

  std::vector<uint8_t> bytes;
  // One positional argument is a compiled script read straight from disk. Two are ARCHIVE NAME,
  // read and descrambled through read_archive_script.
  bool read = options.positional.size() == 1 ? zefr::read_file(options.positional[0], bytes, error)
                                             : read_archive_script(options, bytes, error);
  if (!read) return fail("disasm: " + error);
  std::optional<zefr::CompiledScript> script = zefr::read_compiled(bytes, &error);
  // The message names the last positional argument. That is the file for the one-argument form,
  // and the entry name for the archive form.
  if (!script) return fail("disasm: " + options.positional.back() + ": " + error);
  std::string listing = zefr::disassemble(*script);
  const std::string shown = zefr::printable(listing, true);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  return 0;
}

}  // namespace zfr
