// Rule pictures for the rule-picture wipes.
#pragma once

#include "state/engine.h"

namespace zefr::gfx {

// A w x h grey picture (the grey in every colour byte) of generated mask `type` 0..9.
Image make_mask_picture(Engine& e, int type, int w, int h);
// A rule drawable from a picture's blue bytes; -1 for an empty picture.
int make_rule(Engine& e, const Image& img);
void install_generated_mask(Engine& e, int type);
void free_generated_mask(Engine& e);

}  // namespace zefr::gfx
