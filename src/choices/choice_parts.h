// What the menu and the map share inside the choice screens: the pictures they keep beside
// their drawables, so a kit restore can remake them, and the end of skipping at a choice.
#pragma once

#include "state/engine.h"
#include "state/system_values.h"

namespace zefr {

inline void free_kept(Engine& e, KeptPicture& p) {
  if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
  p = {};
}

// Replaces `p` with `image` and makes its drawable; an empty image leaves none.
inline void keep_picture(Engine& e, KeptPicture& p, Image image) {
  free_kept(e, p);
  p.image = std::move(image);
  if (!p.image.empty()) p.drawable = e.kit.make_drawable(p.image);
}

// The drawable again from the picture, after the kit lost every drawable.
inline void remake_kept(Engine& e, KeptPicture& p) {
  p.drawable = p.image.empty() ? -1 : e.kit.make_drawable(p.image);
}

// Skipping ends with the choice unless the player's setting lets it go on.
inline void end_skip_after_choice(Engine& e) {
  if (e.vars.g[kGsSkipSurvivesChoice] != 0) return;
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
}

}  // namespace zefr
