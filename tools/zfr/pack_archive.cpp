#include "zfr/pack_archive.h"

#include <set>
#include <utility>

#include "archive/script_scramble.h"
#include "script/compiled_file.h"
#include "zfr/pack_options.h"
#include "zfr/pack_picture.h"

namespace zfr {

using zefr::AppendKind;

namespace {

bool prepare_script(PackInput& input, PackItem& item, std::string& error) {
  std::string why;
  auto script = zefr::read_compiled(input.bytes, &why);
  if (!script) {
    error = input.path + ": not a usable compiled script: " + why;
    return false;
  }
  item.bytes = std::move(input.bytes);
  return true;
}

bool prepare_one(const PackFamily& family, PackInput& input, PackItem& item, std::string& error) {
  item.name = entry_name_for(input.path, family.keeps_extension);
  if (item.name.empty()) {
    error = input.path + ": gives an empty entry name";
    return false;
  }
  if (family.name == "script") return prepare_script(input, item, error);
  if (family.name == "picture") {
    auto bytes = picture_entry_bytes(input.path, std::move(input.bytes), error);
    if (bytes) item.bytes = std::move(*bytes);
    return bytes.has_value();
  }
  if (family.name == "append") {
    auto kind = append_kind_for(input.path);
    if (!kind) {
      error = input.path + ": an append input must be .cmp, .png, .zgp, .ogg or .mpg";
      return false;
    }
    item.kind = int8_t(*kind);
    if (*kind == AppendKind::kScript) return prepare_script(input, item, error);
    if (*kind == AppendKind::kPicture) {
      auto bytes = picture_entry_bytes(input.path, std::move(input.bytes), error);
      if (bytes) item.bytes = std::move(*bytes);
      return bytes.has_value();
    }
  }
  item.bytes = std::move(input.bytes);
  return true;
}

}  // namespace

std::optional<std::vector<PackItem>> prepare_pack_items(const PackFamily& family,
                                                        std::vector<PackInput> inputs,
                                                        const std::string& key,
                                                        std::string& error) {
  std::vector<PackItem> items(inputs.size());
  uint32_t text_base = 0;
  for (size_t k = 0; k < inputs.size(); ++k) {
    if (!prepare_one(family, inputs[k], items[k], error)) return std::nullopt;
    if (family.scrambles) {
      items[k].text_base = text_base;
      text_base += zefr::read_compiled_header(items[k].bytes)->line_count;
      zefr::scramble_script(items[k].bytes, key);
    }
  }
  return items;
}

std::optional<std::vector<uint8_t>> lay_out_archive(const PackFamily& family,
                                                    std::span<const PackItem> items,
                                                    std::string& error) {
  if (items.size() > zefr::kMaxArchiveEntries) {
    error = std::to_string(items.size()) + " entries exceed the archive's limit of " +
            std::to_string(zefr::kMaxArchiveEntries);
    return std::nullopt;
  }
  std::set<std::pair<std::string, int8_t>> seen;
  std::vector<zefr::ArchiveEntry> entries(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    if (!seen.emplace(items[k].name, items[k].kind).second) {
      error = "two inputs give the entry name " + name_for_display(items[k].name);
      return std::nullopt;
    }
    entries[k].name = items[k].name;
    entries[k].kind = items[k].kind;
    entries[k].text_base = items[k].text_base;
  }
  auto entry_size = zefr::entry_size_for(entries, family.layout);
  if (!entry_size) {
    error = "an entry name is too long for the archive's 16-bit entry size";
    return std::nullopt;
  }
  zefr::ArchiveHeader header;
  header.magic[2] = uint8_t(family.variant);
  header.magic[3] = uint8_t(family.digit);
  header.entry_size = *entry_size;
  header.entry_count = uint16_t(items.size());

  uint64_t offset = header.directory_end();
  for (size_t k = 0; k < items.size(); ++k) {
    if (offset > UINT32_MAX || items[k].bytes.size() > UINT32_MAX) {
      error = "entry " + name_for_display(items[k].name) +
              " lies past the archive's 32-bit offsets and sizes";
      return std::nullopt;
    }
    entries[k].offset = uint32_t(offset);
    entries[k].size = uint32_t(items[k].bytes.size());
    offset += items[k].bytes.size();
  }
  std::vector<uint8_t> out = zefr::write_directory(header, entries, family.layout);
  out.reserve(size_t(offset));
  for (const PackItem& item : items) out.insert(out.end(), item.bytes.begin(), item.bytes.end());
  return out;
}

}  // namespace zfr
