// Picture names, the picture store and the drawable caches made from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr::gfx {

// Upper-cased and rewritten by the picture-variant table.
std::string normalise_name(const Engine& e, std::string_view name);
std::string upper(std::string_view name);

// "S" and 3 or 4 hex digits: the colour it stands for (each digit d gives d * 16; a character
// that is no upper-case hex digit gives 255; a missing alpha is 255).
std::optional<Pixel> colour_literal(std::string_view name);
bool is_composite(std::string_view name);

// A picture by (already normalised) name through the store; holds nothing when missing
// (reported). An empty name empties the store. Its pixels are shared, never changed.
SharedImage load_stored_picture(Engine& e, const std::string& name);

// The drawable caches. A request for "" empties the cache and gives -1; a missing picture
// gives -1 and changes no entry.
int request_cached(Engine& e, DrawableCache& cache, const std::string& name);
int request_sprite_part(Engine& e, const std::string& name);
void empty_cache(Engine& e, DrawableCache& cache);
// Empties the store and the three caches when the colour filter changed since the last load.
bool colour_filter_changed(const Engine& e);

}  // namespace zefr::gfx
