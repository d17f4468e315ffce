// Private helpers of the animations: frame file names and frame loading.
#pragma once

#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr::anim {

// PREFIX + NAME + k written with `digits` digits, zero-padded, + ".JPG".
std::string frame_path(std::string_view prefix, std::string_view name, int digits, int k);
// The width of the frame numbers: which of NAME1, NAME10 .. NAME10000 exists below `prefix`;
// 0 when none does.
int probe_digits(Engine& e, std::string_view prefix, std::string_view name);

enum class Loaded { kOk, kMissing, kDamaged };
// Loads a frame into `drawable` (the old one freed). A missing file changes nothing; a
// damaged one is reported and changes nothing either.
Loaded load_frame(Engine& e, const std::string& path, int& drawable);

// Draws `drawable` stretched over the game screen at (x, y), opaque.
void draw_full_screen(Engine& e, int drawable, int x, int y);

}  // namespace zefr::anim
