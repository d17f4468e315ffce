/*
 * Loads a game's compiled scripts from a folder of .CMP files or from a script archive, parses
 * each into a ScriptFile, and writes the set back with some files given new bytes. load_script_set
 * chooses the form by whether the path is a directory and records it in `archive`;
 * write_script_set reads that flag to choose between writing files one by one and rebuilding the
 * archive. For an archive, the set keeps the whole input file, its header, directory and scramble
 * key, because the rebuild copies every byte outside the replaced entries from that buffer.
 * Replacements arrive plain and are scrambled again on the way out.
 */
#include "zfr/script_set.h"

#include <algorithm>
#include <filesystem>

#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "platform/files.h"
#include "zfr/pack_options.h"

namespace zfr {
namespace {

namespace fs = std::filesystem;

// A parse failure leaves `script` empty and keeps the reader's reason in `damage`, so a damaged
// file stays in the set instead of failing the load.
void parse(ScriptFile& file) {
  std::string reason;
  file.script = zefr::read_compiled(file.bytes, &reason);
  if (!file.script) file.damage = reason;
}

// The extension is matched case-insensitively, so "a.cmp", "A.Cmp" and "A.CMP" all count; the
// lambda takes unsigned char so bytes above 127 reach toupper as valid values.
bool is_compiled_name(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return ext == ".CMP";
}

bool load_folder(const std::string& path, ScriptSet& out, std::string& error) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // The error_code overloads keep the listing from throwing; whatever error is left in `ec` after
  // the loop is reported below.
  for (const fs::directory_entry& e : fs::directory_iterator(path, ec))
    if (e.is_regular_file(ec) && is_compiled_name(e.path()) &&
        zefr::upper_ascii(e.path().stem().string()) != "_DEF")  // the define file is no script
      paths.push_back(e.path());
  if (ec) {
    error = path + ": " + ec.message();
    return false;
  }
  // Sorting makes the order of `files`, and so the indexes callers use as keys of `replaced`,
  // independent of the order the directory lists its entries.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    ScriptFile file;
    file.name = zefr::upper_ascii(p.stem().string());  // as the archive names its entries
    file.file_name = p.filename().string();
    // A read failure ends the whole load, leaving the files read so far in `out.files`.
    if (!zefr::read_file(p.string(), file.bytes, error)) return false;
    parse(file);
    out.files.push_back(std::move(file));
  }
  return true;
}

bool load_archive(const std::string& path, const std::string& key_override, ScriptSet& out,
                  std::string& error) {
  // Only the listing is read first, so a non-script archive is rejected before the whole file is
  // loaded.
  auto listing = zefr::read_archive_listing(path, std::nullopt, error);
  if (!listing) return false;
  if (listing->layout != zefr::EntryLayout::kScript) {
    error = path + " is not a script archive";
    return false;
  }
  if (!zefr::read_file(path, out.archive_bytes, error)) return false;
  out.header = listing->header;
  out.entries = listing->entries;
  out.scrambled = listing->scrambled;
  // The key is fetched only for scrambled archives, and failing to get it ends the load.
  if (out.scrambled && !archive_script_key(path, key_override, out.key, error)) return false;
  for (const zefr::ArchiveEntry& entry : out.entries) {
    ScriptFile file;
    file.name = entry.name;
    // The sum is done in 64 bits, so a large offset plus size cannot wrap around and slip past
    // this bounds check.
    if (uint64_t(entry.offset) + entry.size > out.archive_bytes.size()) {
      error = path + ": entry " + name_for_display(entry.name) + " lies past the end of the file";
      return false;
    }
    file.bytes.assign(out.archive_bytes.begin() + entry.offset,
                      out.archive_bytes.begin() + entry.offset + entry.size);
    // Stored bytes are descrambled here, so `file.bytes` holds the plain compiled file that
    // `parse` and later writers expect.
    if (out.scrambled) zefr::descramble_script(file.bytes, out.key);
    parse(file);
    out.files.push_back(std::move(file));
  }
  return true;
}

// Writes little-endian: 0x12345678 becomes 78 56 34 12. The caller must make sure at + 4 lies
// within `bytes`.
void put_u32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(value >> (8 * k));
}

// The input archive with the replaced entries' data swapped in: data regions keep their order
// and the bytes between them, later regions move, and each entry's size and offset are
// patched in its directory record.
bool rebuild_archive(const ScriptSet& set, const std::map<size_t, std::vector<uint8_t>>& replaced,
                     std::vector<uint8_t>& out, std::string& error) {
  // Data regions are visited in file order, which may differ from directory order; `k` still names
  // the directory record.
  std::vector<size_t> order(set.entries.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return set.entries[a].offset < set.entries[b].offset; });
  const size_t directory_end = set.header.directory_end();
  size_t cursor = directory_end;
  // This pass requires the regions to start after the directory and not overlap. For example, an
  // entry at 100 with size 50 followed by one at 120 fails, because 120 < 150. The pass also
  // guarantees that the copy ranges below never run backwards.
  for (size_t k : order) {
    const zefr::ArchiveEntry& e = set.entries[k];
    if (e.offset < cursor) {
      error = set.path + ": entries share or overlap their data; cannot rewrite it";
      return false;
    }
    cursor = size_t(e.offset) + e.size;
  }
  // The header and directory are copied verbatim; only their size and offset fields are patched
  // below.
  out.assign(set.archive_bytes.begin(), set.archive_bytes.begin() + long(directory_end));
  cursor = directory_end;
  for (size_t k : order) {
    const zefr::ArchiveEntry& e = set.entries[k];
    // The gap between the previous region and this one, such as padding, is kept unchanged.
    out.insert(out.end(), set.archive_bytes.begin() + long(cursor),
               set.archive_bytes.begin() + long(e.offset));
    // This is the entry's offset in the new file, which differs from e.offset once an earlier
    // replacement changed length.
    const uint64_t offset = out.size();
    auto it = replaced.find(k);
    if (it == replaced.end()) {
      out.insert(out.end(), set.archive_bytes.begin() + e.offset,
                 set.archive_bytes.begin() + e.offset + e.size);
    } else {
      // The replacement is copied because `replaced` is const and scrambling works in place.
      std::vector<uint8_t> stored = it->second;
      if (set.scrambled) zefr::scramble_script(stored, set.key);
      out.insert(out.end(), stored.begin(), stored.end());
    }
    // Sizes and offsets are stored as 32-bit fields, so the check runs before the casts below
    // could truncate them.
    if (out.size() > UINT32_MAX) {
      error = "the archive would pass 4 GiB";
      return false;
    }
    // Record k starts at the header size plus k × entry_size, and its last 8 bytes hold the size
    // and then the offset. Records are patched for untouched entries too, because their data may
    // have moved.
    const size_t record = zefr::kArchiveHeaderSize + k * set.header.entry_size;
    put_u32(out, record + set.header.entry_size - 8, uint32_t(out.size() - offset));
    put_u32(out, record + set.header.entry_size - 4, uint32_t(offset));
    cursor = size_t(e.offset) + e.size;
  }
  // The bytes after the last region are copied as they are; with no entries, everything after the
  // directory comes through unchanged.
  out.insert(out.end(), set.archive_bytes.begin() + long(cursor), set.archive_bytes.end());
  return true;
}

bool write_folder(const ScriptSet& set, const std::map<size_t, std::vector<uint8_t>>& replaced,
                  const std::string& out_path, std::string& error) {
  std::error_code ec;
  // exists is checked first because equivalent reports an error for a path that does not exist;
  // writing into the input folder is refused.
  if (fs::exists(out_path, ec) && fs::equivalent(out_path, set.path, ec)) {
    error = "the output folder " + out_path + " is the input folder";
    return false;
  }
  fs::create_directories(out_path, ec);
  if (ec) {
    error = out_path + ": " + ec.message();
    return false;
  }
  // Every script is written, replaced or not, so the output folder holds the full set; _DEF.CMP
  // and other skipped files are not copied.
  for (size_t k = 0; k < set.files.size(); ++k) {
    auto it = replaced.find(k);
    const std::vector<uint8_t>& bytes = it == replaced.end() ? set.files[k].bytes : it->second;
    if (!zefr::write_file_atomic((fs::path(out_path) / set.files[k].file_name).string(), bytes,
                                 error))
      return false;
  }
  return true;
}

}  // namespace

bool load_script_set(const std::string& path, const std::string& key_override, ScriptSet& out,
                     std::string& error) {
  // Resetting `out` clears any earlier load when a set is reused.
  out = {};
  out.path = path;
  std::error_code ec;
  // A path that is not a directory, including one that does not exist, goes to the archive reader,
  // which reports the error.
  if (fs::is_directory(path, ec)) return load_folder(path, out, error);
  out.archive = true;
  return load_archive(path, key_override, out, error);
}

bool write_script_set(const ScriptSet& set, const std::map<size_t, std::vector<uint8_t>>& replaced,
                      const std::string& out_path, std::string& error) {
  if (!set.archive) return write_folder(set, replaced, out_path, error);
  std::vector<uint8_t> bytes;
  if (!rebuild_archive(set, replaced, bytes, error)) return false;
  return zefr::write_output(out_path, bytes, error);
}

std::string script_display_name(const ScriptFile& file) {
  return name_for_display(file.name);
}

}  // namespace zfr
