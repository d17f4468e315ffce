// Drawing the battle screen: the parts drawn whatever the battle does (background, portraits,
// frame, name plates, gauge, bars, buttons), and the moving parts after the logic.
#pragma once

#include "state/engine.h"

namespace zefr::battle {

void draw_screen(Engine& e);
void draw_bullets(Engine& e);
// The guard, the bullets, the blockers, the charging frame and the damage flashes.
void draw_field(Engine& e);
// The charging frame and the damage flashes, which count down as they are drawn.
void draw_flashes(Engine& e);

}  // namespace zefr::battle
