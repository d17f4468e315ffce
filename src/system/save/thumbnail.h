// The picture stored with a save: a picture made for the background ("thm1_" + its name), else
// the one SAVE_THMB named, else the screen as it was captured, scaled to the game's thumbnail
// size by picking the nearest pixel.
#pragma once

#include "state/engine.h"
#include "system/save/slot_file.h"

namespace zefr {

// The game's thumbnail size; 0 x 0 when the parameter file gives none or an absurd one.
ThumbnailSize thumbnail_size(const Engine& engine);

// Nearest-pixel scaling with the steps in 1/256 (pictures) or 1/16 (the screen) of a pixel.
Image scale_thumbnail(const Image& source, ThumbnailSize size, int step_bits);

// The thumbnail of a save made now.
Image make_thumbnail(Engine& engine);

}  // namespace zefr
