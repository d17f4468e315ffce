// Start-up parts whose owners come later. Each moves to its owner's file when built.
#include "core/startup_parts.h"

#include "extras/gallery/gallery.h"

namespace zefr {

// The gallery's picture list numbers the seen-picture flags that pictures shown from now on set.
void load_gallery_data(Engine& engine) {
  load_gallery_list(engine);
}

}  // namespace zefr
