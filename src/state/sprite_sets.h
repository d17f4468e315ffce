// Sprite and background sets: the "_sprset" and "_bgset" tables list bodies, faces and parts
// once per block; start-up multiplies every block out into a flat composite list, in which a
// "#NAME" line is followed by its picture lines ("PICTURE" or "PICTURE,x,y"). The same pass
// fills the picture-variant table with each prefix and the bodies that can stand in for each
// other.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zefr {

struct PictureVariant;

inline constexpr size_t kSetBodyLimit = 300;
inline constexpr size_t kSetEntryLimit = 500;  // faces, parts and second parts
inline constexpr size_t kVariantKeyLimit = 100;

enum class SetKind { kSprites, kBackgrounds };

// One kind's composites: the expanded lines, the composite names in order, and where each
// name's line is (the first line of a name wins).
struct CompositeList {
  std::vector<std::string> lines;
  std::vector<std::string> names;
  std::unordered_map<std::string, uint32_t> index;
};

// Multiplies out the lines of a set table (its string table, in order). Each PREFIX line adds
// a key to `variants` (at most kVariantKeyLimit keys); a block's bodies become the
// alternatives of the last key. Entries past a block's limits are left out, each kind of
// excess reported once through `report`.
std::vector<std::string> expand_set_lines(std::span<const std::string> lines,
                                          std::vector<PictureVariant>& variants,
                                          std::vector<std::string>& report);

// The composite list of expanded lines: names are the "#" lines up to "#END", without the
// table's own header lines.
CompositeList make_composite_list(std::vector<std::string> lines, SetKind kind);

// The picture lines of composite `name` ("#..."): the lines after it up to the next "#" line.
std::optional<std::span<const std::string>> composite_lines(const CompositeList& list,
                                                            std::string_view name);

// One picture line of a composite: a picture name with its offset.
struct CompositePicture {
  std::string name;
  int x = 0, y = 0;
  bool has_offset = false;  // a comma followed the name
};
CompositePicture parse_composite_line(std::string_view line);

}  // namespace zefr
