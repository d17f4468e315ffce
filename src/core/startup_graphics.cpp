// Start-up step of the graphics: the picture store and every layer's pictures.
#include "core/startup_parts.h"

#include "graphics/graphics.h"

namespace zefr {

void create_graphics(Engine& engine) {
  prepare_graphics(engine);
}

}  // namespace zefr
