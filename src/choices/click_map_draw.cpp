// Drawing the click map once per frame: the base picture, then each area by the map's type
// (lit from the hover picture and fading out, its part and hover part, or its own picture for
// its state). The flash after a choice blinks the chosen area and closes the map at its end.
#include <algorithm>

#include "choices/choice_parts.h"
#include "choices/choices.h"

namespace zefr {
namespace {

struct At {
  int x, y;
};

void draw_lit(Engine& e, const ChoiceState& c, int i, At at) {
  const AreaRect& r = c.areas[size_t(i)];
  const ClickMapArea& a = c.map.areas[size_t(i)];
  if (c.map.hover.drawable < 0) return;
  e.kit.draw_cut(c.map.hover.drawable, at.x + r.left, at.y + r.top, a.source_x, a.source_y,
                 r.right - r.left, r.bottom - r.top, true);
}

// Types 0 and 2: the hovered area shows at full strength; one left behind fades out at once
// or, with the slow fade, over sixteen frames.
void draw_lit_areas(Engine& e, ChoiceState& c, At at) {
  for (int i = 0; i < c.area_count; ++i) {
    int32_t& level = c.fade[size_t(i)];
    if (c.hovered == i + 1) {
      level = kFadeLevels;
      if (!flash_dark(c)) draw_lit(e, c, i, at);
    } else if (level > 0) {
      e.kit.set_blend(BlendMode::Alpha, std::min(255, 16 * level));
      draw_lit(e, c, i, at);
      e.kit.set_blend(BlendMode::None, 255);
      level = std::max(0, level - (c.map.areas[size_t(i)].slow_fade ? 1 : kFadeLevels));
    }
  }
}

void draw_parts(Engine& e, const ChoiceState& c, At at) {
  const ClickMap& map = c.map;
  const auto draw_part = [&](int k, int x, int y) {
    if (k >= 1 && k <= kMapPartCount && map.parts[size_t(k)].drawable >= 0)
      e.kit.draw(map.parts[size_t(k)].drawable, at.x + x, at.y + y, true);
  };
  for (int i = 0; i < c.area_count; ++i) {
    const ClickMapArea& a = map.areas[size_t(i)];
    draw_part(a.part, c.areas[size_t(i)].left, c.areas[size_t(i)].top);
    if (c.hovered == i + 1 && !flash_dark(c)) draw_part(a.hover_part, a.hover_x, a.hover_y);
  }
}

// Type 3: not available, chosen, hovered or plain, each with its own picture.
void draw_area_pictures(Engine& e, const ChoiceState& c, At at) {
  enum { kNormal, kHovered, kChosen, kUnavailable };
  for (int i = 0; i < c.area_count; ++i) {
    const ClickMapArea& a = c.map.areas[size_t(i)];
    int picture = kNormal;
    if (e.run.item_visible[size_t(a.item)] == 0 && a.pictures[kUnavailable].drawable >= 0)
      picture = kUnavailable;
    else if (c.flash > 0 && c.chosen == i + 1)
      picture = flash_dark(c) ? -1 : kChosen;
    else if (c.hovered == i + 1)
      picture = kHovered;
    if (picture < 0 || a.pictures[size_t(picture)].drawable < 0) continue;
    const AreaRect& r = c.areas[size_t(i)];
    e.kit.draw(a.pictures[size_t(picture)].drawable, at.x + r.left, at.y + r.top, true);
  }
}

}  // namespace

void draw_click_map(Engine& e, bool on_top) {
  ChoiceState& c = e.choices;
  const ClickMap& map = c.map;
  if (on_top != map.no_base) return;
  const At at{e.input.display_origin_x, e.input.display_origin_y};
  if (map.type <= kMapRevealed && map.base.drawable >= 0)
    e.kit.draw(map.base.drawable, at.x, at.y, false);
  switch (map.type) {
    case kMapHoverPicture:
    case kMapRevealed:
      draw_lit_areas(e, c, at);
      break;
    case kMapParts:
      draw_parts(e, c, at);
      break;
    case kMapFourPictures:
      draw_area_pictures(e, c, at);
      break;
    default:
      break;
  }
  if (c.flash > 0 && --c.flash == 0) {
    close_click_map(e);
    e.modes.scene = kSceneScript;
  }
}

}  // namespace zefr
