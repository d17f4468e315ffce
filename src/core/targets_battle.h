// Entry points the frame step, the input routing and the interpreter reach in the battle.
// Those not built yet say once that they are not and do nothing.
#pragma once

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline void battle_click(Engine& e, int) { unbuilt(e, "battle"); }
inline void battle_release(Engine& e, int) { unbuilt(e, "battle"); }
inline void battle_hover(Engine& e) { unbuilt(e, "battle"); }
inline void end_battle(Engine& e) { unbuilt(e, "battle"); }
// clang-format on

}  // namespace zefr::target
