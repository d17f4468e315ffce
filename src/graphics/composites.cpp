// Composite pictures: their definitions in the composite lists and their flattening.
#include "graphics/composites.h"

#include "graphics/compositing.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr::gfx {

std::optional<std::vector<CompositePicture>> find_composite(Engine& e, const CompositeList& list,
                                                            const std::string& name) {
  // composite_lines gives nothing when the list lacks the name. That case is reported.
  const auto lines = composite_lines(list, name);
  if (!lines) {
    report_missing(e, name);
    return std::nullopt;
  }
  std::vector<CompositePicture> pictures;
  // Empty lines are skipped, and the first remaining picture is the body. A definition of only
  // empty lines gives an empty vector.
  for (const std::string& line : *lines)
    if (!line.empty()) pictures.push_back(parse_composite_line(line));
  return pictures;
}

std::optional<Image> flatten_composite(Engine& e, std::span<const CompositePicture> pictures) {
  if (pictures.empty()) return std::nullopt;
  const SharedImage body = load_stored_picture(e, pictures[0].name);
  if (!body) return std::nullopt;
  // The body is copied, so the stored picture stays unchanged.
  Image flat = *body;
  for (const CompositePicture& part : pictures.subspan(1)) {
    const SharedImage picture = load_stored_picture(e, part.name);
    // A missing part stops the loop. Parts blended before it remain.
    if (!picture) break;
    blend_picture_keep_coverage(flat, part.x, part.y, *picture);
  }
  return flat;
}

}  // namespace zefr::gfx
