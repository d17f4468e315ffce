// The gallery's picture list as the rest of the game sees it: a picture shown during play is
// marked seen here, and SEENFLAG numbers its range by it.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr {

// The picture's number in the gallery's list (letter case ignored), -1 when it has none.
int gallery_picture_index(const Engine& engine, std::string_view name);

// Marks the picture seen when the gallery lists it, with the mark that some picture was (E998).
void mark_picture_seen(Engine& engine, std::string_view name);

}  // namespace zefr
