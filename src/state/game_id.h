// The game id names a game's files outside its directory (settings, saves, caches, the
// instance lock). It comes from the settings sub-key of the game's parameter file and is
// always a safe single file-name component.
#pragma once

#include <string>
#include <string_view>

#include "state/game_params.h"

namespace zefr {

// Turns every byte outside `A-Z a-z 0-9 . _ -` into `_`. The result is never empty, "." or
// "..": an empty name becomes "_", and "." and ".." become "_" and "__", as if their dots
// were unsafe too.
std::string game_id(std::string_view name);

// The id of the game whose parameters are `params`: its settings sub-key, or the sub-key's
// default when the file leaves the sub-key empty.
std::string game_id(const GameParams& params);

}  // namespace zefr
