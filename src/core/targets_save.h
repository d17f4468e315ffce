// Entry points the frame step, the input routing and the interpreter reach in save files and the
// new-game steps. Those not built yet say once that they are not and do nothing.
#pragma once

#include "core/targets_unbuilt.h"
#include "state/new_game.h"

namespace zefr::target {

// clang-format off
inline void display_defaults_reset(Engine& e) { reset_display_defaults(e); }
inline void new_game(Engine& e) { start_new_game(e); }
inline void save_new_game(Engine& e) { unbuilt(e, "save new-game step"); }
inline void clear_save_thumbnail(Engine& e) { unbuilt(e, "save thumbnail"); }
// The automatic save a choice menu or click map makes as it opens.
inline void auto_save(Engine& e) { unbuilt(e, "auto save"); }
// clang-format on

}  // namespace zefr::target
