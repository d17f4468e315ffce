// What the menu and the map share inside the choice screens: the pictures they keep beside
// their drawables, so a kit restore can remake them, the flash after a choice and the end of
// skipping at a choice.
#pragma once

#include <span>
#include <string>

#include "choices/choices.h"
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

// Every picture the click map keeps.
template <typename Visit>
void for_each_map_picture(ClickMap& map, Visit visit) {
  for (KeptPicture* p : {&map.base, &map.hover, &map.third}) visit(*p);
  for (KeptPicture& part : map.parts) visit(part);
  for (ClickMapArea& area : map.areas)
    for (KeptPicture& p : area.pictures) visit(p);
}

// The flash after a choice leaves the chosen item out on its dark frames: those with bit 2 of
// the countdown set for flash styles 1 and 2, bit 3 for styles 3 and 4.
inline bool flash_dark(const ChoiceState& c) {
  if (c.flash <= 0) return false;
  const int bit = c.flash_style >= 3 ? 8 : 4;
  return (c.flash & bit) != 0;
}

// Skipping ends with the choice unless the player's setting lets it go on.
inline void end_skip_after_choice(Engine& e) {
  if (e.vars.g[kGsSkipSurvivesChoice] != 0) return;
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
}

// What reading a map's section found besides the map itself.
struct MapReading {
  int area_lines = 0;  // lines that describe an area, shown or not
  int past_items = 0;  // area lines beyond the block's items, left out
};
// Reads the lines of a map's section into the choice record (map, areas, area count).
MapReading read_map_lines(Engine& engine, std::span<const std::string> lines, int items,
                          const MapPictures& pictures);

}  // namespace zefr
