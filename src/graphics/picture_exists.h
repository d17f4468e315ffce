// Whether a picture name can be shown: a composite of the sprite or background sets, or a
// picture the archives have (a plain screen, an append picture, a PNG, a picture entry).
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

bool picture_exists(const Engine& engine, std::string_view name);

}  // namespace zefr
