// What the manpu code reaches in the engine: the object mode, the background shake and the
// pooled sounds.
#pragma once

#include "graphics/manpu/manpu_code.h"
#include "state/engine.h"

namespace zefr::manpu {

Outside outside(Engine& e);

}  // namespace zefr::manpu
