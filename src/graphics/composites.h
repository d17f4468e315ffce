// Composite pictures ("#" names of the sprite and background sets): finding a definition and
// laying its pictures into one.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "state/engine.h"

namespace zefr::gfx {

// The picture lines of composite `name` in `list`, empty lines left out; reports
// "GRA:" + name + " がない" and gives nothing when the list does not define it.
std::optional<std::vector<CompositePicture>> find_composite(Engine& e, const CompositeList& list,
                                                            const std::string& name);

// The body (first picture) with every further picture blended in at its offset, clipped to
// the body and keeping its coverage; nothing when the body is missing. A missing part stops
// the blending there, keeping what was laid in so far.
std::optional<Image> flatten_composite(Engine& e, std::span<const CompositePicture> pictures);

}  // namespace zefr::gfx
