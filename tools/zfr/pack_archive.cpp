/*
 * Builds the archives `zfr pack` writes, in two passes over the inputs. The first pass takes only
 * names and kinds, so plan_archive can fix the header and the directory's size before any data is
 * read. The second reads each input, checks or converts it, scrambles it for scrambling families
 * and writes it at plan.end, where place_entry records its offset. The directory holds those
 * offsets, so it is written last at offset 0, and the output is committed only after every write
 * succeeded. lay_out_archive does the same in memory for items that are already converted.
 */
#include "zfr/pack_archive.h"

#include <set>
#include <utility>

#include "archive/script_scramble.h"
#include "platform/files.h"
#include "script/compiled_file.h"
#include "zfr/pack_options.h"
#include "zfr/pack_picture.h"

namespace zfr {

using zefr::AppendKind;

namespace {

// read_compiled serves only as a check here; the bytes are stored as they were read.
bool check_script(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::string why;
  if (zefr::read_compiled(bytes, &why)) return true;
  error = path + ": not a usable compiled script: " + why;
  return false;
}

// The entry's name and kind, from the input's path alone.
bool name_entry(const PackFamily& family, const std::string& path, PackItem& item,
                std::string& error) {
  item.name = entry_name_for(path, family.keeps_extension);
  if (item.name.empty()) {
    error = path + ": gives an empty entry name";
    return false;
  }
  // Only append archives set a kind; other families keep kind 0, so plan_archive's duplicate check
  // then compares names alone.
  if (family.name == "append") {
    auto kind = append_kind_for(path);
    if (!kind) {
      error = path + ": an append input must be .cmp, .png, .zgp, .ogg or .mpg";
      return false;
    }
    item.kind = int8_t(*kind);
  }
  return true;
}

// The entry's bytes as stored, from the input's bytes.
bool convert_entry(const PackFamily& family, const std::string& path, std::vector<uint8_t> bytes,
                   PackItem& item, std::string& error) {
  const bool append = family.name == "append";
  // Script inputs are checked, picture inputs are converted, and every other input is stored as it
  // was read.
  if (family.name == "script" || (append && item.kind == int8_t(AppendKind::kScript))) {
    if (!check_script(path, bytes, error)) return false;
  } else if (family.name == "picture" || (append && item.kind == int8_t(AppendKind::kPicture))) {
    auto picture = picture_entry_bytes(path, std::move(bytes), error);
    if (!picture) return false;
    bytes = std::move(*picture);
  }
  item.bytes = std::move(bytes);
  return true;
}

}  // namespace

std::optional<ArchivePlan> plan_archive(const PackFamily& family, std::span<const PackItem> items,
                                        std::string& error) {
  if (items.size() > zefr::kMaxArchiveEntries) {
    error = std::to_string(items.size()) + " entries exceed the archive's limit of " +
            std::to_string(zefr::kMaxArchiveEntries);
    return std::nullopt;
  }
  ArchivePlan plan;
  // The key pairs name and kind, so an append archive may hold OP.cmp and OP.png, which both give
  // the name OP but have different kinds.
  std::set<std::pair<std::string, int8_t>> seen;
  plan.entries.resize(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    if (!seen.emplace(items[k].name, items[k].kind).second) {
      error = "two inputs give the entry name " + name_for_display(items[k].name);
      return std::nullopt;
    }
    plan.entries[k].name = items[k].name;
    plan.entries[k].kind = items[k].kind;
  }
  auto entry_size = zefr::entry_size_for(plan.entries, family.layout);
  if (!entry_size) {
    error = "an entry name is too long for the archive's 16-bit entry size";
    return std::nullopt;
  }
  // Header bytes 2 and 3 come from the family; the count fits its 16-bit field because of the
  // limit checked above.
  plan.header.magic[2] = uint8_t(family.variant);
  plan.header.magic[3] = uint8_t(family.digit);
  plan.header.entry_size = *entry_size;
  plan.header.entry_count = uint16_t(items.size());
  // Data starts right after the directory.
  plan.end = plan.header.directory_end();
  return plan;
}

bool place_entry(ArchivePlan& plan, size_t k, uint64_t size, std::string& error) {
  if (plan.end > UINT32_MAX || size > UINT32_MAX) {
    error = "entry " + name_for_display(plan.entries[k].name) +
            " lies past the archive's 32-bit offsets and sizes";
    return false;
  }
  plan.entries[k].offset = uint32_t(plan.end);
  plan.entries[k].size = uint32_t(size);
  // Moving plan.end by each size places the entries back to back in input order.
  plan.end += size;
  return true;
}

std::optional<std::vector<uint8_t>> lay_out_archive(const PackFamily& family,
                                                    std::span<const PackItem> items,
                                                    std::string& error) {
  auto plan = plan_archive(family, items, error);
  if (!plan) return std::nullopt;
  for (size_t k = 0; k < items.size(); ++k) {
    // text_base is copied from the items as given, since lay_out_archive neither reads nor
    // scrambles scripts.
    plan->entries[k].text_base = items[k].text_base;
    if (!place_entry(*plan, k, items[k].bytes.size(), error)) return std::nullopt;
  }
  // The data is appended in item order starting at the directory's end, which matches the offsets
  // place_entry gave out from the same start.
  std::vector<uint8_t> out = zefr::write_directory(plan->header, plan->entries, family.layout);
  out.reserve(size_t(plan->end));
  for (const PackItem& item : items) out.insert(out.end(), item.bytes.begin(), item.bytes.end());
  return out;
}

bool write_pack(const PackFamily& family, std::span<const std::string> files,
                const std::string& key, const std::string& out_path,
                const std::function<void(size_t, size_t)>& progress, std::string& error) {
  // The first pass reads no file; each PackItem gets only its name and kind.
  std::vector<PackItem> named(files.size());
  for (size_t k = 0; k < files.size(); ++k)
    if (!name_entry(family, files[k], named[k], error)) return false;
  auto plan = plan_archive(family, named, error);
  if (!plan) return false;
  // Only the plan is kept, and each item in the second pass is built afresh, so at most one
  // entry's bytes are held at a time.
  named.clear();

  zefr::AtomicFile out;
  if (!out.open(out_path, error)) return false;
  // A running sum of earlier scripts' line counts: scripts of 120 and 80 lines get bases 0, 120
  // and 200.
  uint32_t text_base = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    PackItem item;
    item.kind = plan->entries[k].kind;
    std::vector<uint8_t> bytes;
    if (!zefr::read_file(files[k], bytes, error) ||
        !convert_entry(family, files[k], std::move(bytes), item, error))
      return false;
    if (family.scrambles) {
      plan->entries[k].text_base = text_base;
      // In the family table, only the script family scrambles, and its inputs were already
      // accepted by read_compiled in convert_entry. The line count is read before scrambling
      // changes the bytes.
      text_base += zefr::read_compiled_header(item.bytes)->line_count;
      zefr::scramble_script(item.bytes, key);
    }
    // The offset is captured before place_entry advances plan.end past this entry.
    const uint64_t at = plan->end;
    if (!place_entry(*plan, k, item.bytes.size(), error) || !out.write_at(at, item.bytes, error))
      return false;
    if (progress) progress(k + 1, files.size());
  }
  const std::vector<uint8_t> directory =
      zefr::write_directory(plan->header, plan->entries, family.layout);
  // The directory fills the space left at the start only once every offset is known, and commit
  // runs only if that write succeeded.
  return out.write_at(0, directory, error) && out.commit(error);
}

}  // namespace zfr
