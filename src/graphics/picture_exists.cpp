/*
 * Decides whether a name can be shown: after upper-casing, a '#' name must be in a set index, and
 * any other name is asked of the archives.
 */
#include "graphics/picture_exists.h"

#include "archive/archives.h"
#include "graphics/picture_store.h"

namespace zefr {

bool picture_exists(const Engine& e, std::string_view name) {
  const std::string upper_name = gfx::upper(name);
  if (gfx::is_composite(upper_name))
    return e.layers.sprite_sets.index.contains(upper_name) ||
           e.layers.background_sets.index.contains(upper_name);
  return picture_exists(e.archives, upper_name);
}

}  // namespace zefr
