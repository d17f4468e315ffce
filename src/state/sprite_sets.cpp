// The expansion of sprite and background sets into composite lists, and the reading of them.
#include "state/sprite_sets.h"

#include <array>

#include "script/fields.h"
#include "script/sjis.h"
#include "state/layers.h"

namespace zefr {
namespace {

// One line of a block's BODY:, FACE:, PARTS: or PARTS2: list. Fields 1 to 4 of the line give its
// name part, picture and offset.
struct SetEntry {
  std::string name;  // the part of the composite name this entry adds
  std::string file;  // the picture, after the picture prefix
  int x = 0, y = 0;
};

enum EntryList { kBodies, kFaces, kParts, kParts2, kEntryLists };

struct EntryKey {
  std::string_view key;
  size_t limit;
};
// Matched in this order by substring. "PARTS2:" does not contain "PARTS:", so the two keys never
// capture each other's lines.
constexpr std::array<EntryKey, kEntryLists> kEntryKeys = {{
    {"BODY:", kSetBodyLimit},
    {"FACE:", kSetEntryLimit},
    {"PARTS:", kSetEntryLimit},
    {"PARTS2:", kSetEntryLimit},
}};

class Expansion {
 public:
  Expansion(std::vector<PictureVariant>& variants, std::vector<std::string>& report)
      : variants_(variants), report_(report) {
    // Only a capacity hint. The output grows past it as needed.
    out_.reserve(50000);
  }

  void line(std::string text) {
    if (text.empty()) return;
    // PASS_END clears skipping before the test below, so the PASS_END line itself is treated like
    // any other line. A PASS_START line is dropped because skipping is already set when it is
    // tested.
    if (text.starts_with("PASS_END")) skipping_ = false;  // and the line goes on as any other
    if (text.starts_with("PASS_START")) skipping_ = true;
    if (skipping_) return;
    // A line with "//" anywhere is dropped whole, not just cut at the marker.
    if (text.find("//") != std::string::npos || text[0] == ';') return;
    if (text[0] == '{') return open_block();
    if (text[0] == '}') return close_block();
    if (text.find("PREFIX:") != std::string::npos) return set_prefix(text);
    for (size_t k = 0; k < kEntryLists; ++k)
      if (text.find(kEntryKeys[k].key) != std::string::npos) return add_entry(k, text);
    // Lines outside a block pass through unchanged, for example header lines and "#END".
    // Unrecognised lines inside a block are dropped.
    if (!in_block_) out_.push_back(std::move(text));
  }

  std::vector<std::string> take() { return std::move(out_); }

 private:
  void open_block() {
    for (auto& list : lists_) list.clear();
    in_block_ = true;
  }

  void close_block() {
    if (last_key_ >= 0) {
      // Only the bodies of this block are added, to the key set by the latest PREFIX line. When
      // that key went over the limit, last_key_ is -1 and no alternatives are added.
      auto& alternatives = variants_[size_t(last_key_)].alternatives;
      for (const SetEntry& body : lists_[kBodies]) alternatives.push_back(body.name);
    }
    generate();
    in_block_ = false;
  }

  void set_prefix(std::string_view text) {
    // The prefixes change even past the key limit, so later blocks still produce names and
    // pictures with them.
    prefix_ = field(text, 1);
    picture_prefix_ = field(text, 2);
    if (variants_.size() >= kVariantKeyLimit) {
      // Slot kEntryLists of reported_ is kept for this message, apart from the per-list slots.
      report_once(kEntryLists, "more than 100 PREFIX keys: the rest have no body variants");
      last_key_ = -1;
      return;
    }
    variants_.push_back({prefix_, {}});
    last_key_ = int(variants_.size()) - 1;
  }

  void add_entry(size_t list, std::string_view text) {
    if (lists_[list].size() >= kEntryKeys[list].limit) {
      report_once(list, std::string("more than ") + std::to_string(kEntryKeys[list].limit) + " " +
                            std::string(kEntryKeys[list].key) +
                            " lines in a block: the rest are left out");
      return;
    }
    lists_[list].push_back({std::string(field(text, 1)), std::string(field(text, 2)),
                            field_number(text, 3), field_number(text, 4)});
  }

  std::string picture_line(const SetEntry& entry) const {
    std::string line = picture_prefix_ + entry.file;
    // The offset is written only when it is not zero. For example, picture prefix "CH_", file
    // "A01" and (10, 0) give "CH_A01,10,0", while (0, 0) gives "CH_A01".
    if (entry.x != 0 || entry.y != 0)
      line += "," + std::to_string(entry.x) + "," + std::to_string(entry.y);
    return line;
  }

  // Writes one composite: its name from the entries' name parts, then their picture lines.
  // The first two entries (body and face, or body and part) are always drawn; a part or
  // second part after them with an empty picture adds to the name only.
  void composite(std::initializer_list<const SetEntry*> entries) {
    std::string name = "#" + prefix_;
    for (const SetEntry* entry : entries) name += entry->name;
    out_.push_back(std::move(name));
    size_t k = 0;
    for (const SetEntry* entry : entries)
      if (k++ < 2 || !entry->file.empty()) out_.push_back(picture_line(*entry));
  }

  // Multiplies the lists out as bodies × faces × parts × second parts, leaving out the lists that
  // are empty. For example, 2 bodies, 3 faces and no parts give 6 composites, named "#" + prefix +
  // body + face. When there are no faces, bodies pair with parts only, so a block with neither
  // faces nor parts yields nothing.
  void generate() {
    const auto& [bodies, faces, parts, parts2] = lists_;
    for (const SetEntry& b : bodies) {
      if (faces.empty()) {
        for (const SetEntry& p : parts) composite({&b, &p});
        continue;
      }
      for (const SetEntry& f : faces) {
        if (parts.empty()) {
          composite({&b, &f});
          continue;
        }
        for (const SetEntry& p : parts) {
          if (parts2.empty()) {
            composite({&b, &f, &p});
            continue;
          }
          for (const SetEntry& q : parts2) composite({&b, &f, &p, &q});
        }
      }
    }
  }

  void report_once(size_t what, std::string message) {
    if (reported_[what]) return;
    reported_[what] = true;
    report_.push_back(std::move(message));
  }

  std::vector<PictureVariant>& variants_;
  std::vector<std::string>& report_;
  std::vector<std::string> out_;
  std::array<std::vector<SetEntry>, kEntryLists> lists_;
  std::array<bool, kEntryLists + 1> reported_{};
  std::string prefix_, picture_prefix_;
  int last_key_ = -1;
  bool skipping_ = false;
  bool in_block_ = false;
};

bool is_header(std::string_view line, SetKind kind) {
  if (kind == SetKind::kSprites) return line == "#RULE_SPR" || line == "#RULE_SPR2";
  return line == "#RULE_BG" || line == "#RULE_BG2";
}

}  // namespace

std::vector<std::string> expand_set_lines(std::span<const std::string> lines,
                                          std::vector<PictureVariant>& variants,
                                          std::vector<std::string>& report) {
  Expansion expansion(variants, report);
  for (const std::string& line : lines) expansion.line(sjis::to_upper(line));
  return expansion.take();
}

CompositeList make_composite_list(std::vector<std::string> lines, SetKind kind) {
  CompositeList list;
  list.lines = std::move(lines);
  bool ended = false;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const std::string& line = list.lines[i];
    if (!line.starts_with('#')) continue;
    // try_emplace keeps the first line of a duplicated name. Header lines and lines after "#END"
    // are indexed too, so lookups still find them.
    list.index.try_emplace(line, uint32_t(i));
    // "#END" is set before the names test, so it is never listed itself.
    if (line == "#END") ended = true;
    if (!ended && !is_header(line, kind)) list.names.push_back(line);
  }
  return list;
}

std::optional<std::span<const std::string>> composite_lines(const CompositeList& list,
                                                            std::string_view name) {
  const auto found = list.index.find(std::string(name));
  if (found == list.index.end()) return std::nullopt;
  // The span points into list.lines and is empty when the name is followed straight away by
  // another "#" line or by the end.
  const size_t first = found->second + 1;
  size_t end = first;
  while (end < list.lines.size() && !list.lines[end].starts_with('#')) ++end;
  return std::span<const std::string>(list.lines).subspan(first, end - first);
}

CompositePicture parse_composite_line(std::string_view line) {
  CompositePicture picture;
  picture.name = std::string(field(line, 0));
  // Any comma counts as an offset. Without one, x and y stay 0.
  picture.has_offset = line.find(',') != std::string_view::npos;
  if (picture.has_offset) {
    picture.x = field_number(line, 1);
    picture.y = field_number(line, 2);
  }
  return picture;
}

}  // namespace zefr
