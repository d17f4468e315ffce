// The click map: a picture with areas from a section of the `_MAP` table. Opening it reads the
// section and takes the scene; closing it (also from the reset to the script scene) leaves the
// map, with the chosen area lit, behind the scene that follows, and frees what it holds.
#include <memory>

#include "choices/choice_parts.h"
#include "choices/choices.h"
#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "script/sjis.h"
#include "state/definition_table.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr std::string_view kTable = "_MAP";

void report(Engine& e, const std::string& message) {
  e.diagnostics.report(DiagnosticKind::kDefine, kTable, 0, message);
}

void reset_map(Engine& e) {
  ChoiceState& c = e.choices;
  for_each_map_picture(c.map, [&e](KeptPicture& p) { free_kept(e, p); });
  c.map = {};
  c.area_count = 0;
  c.hovered = 0;
  c.chosen = 0;
  c.flash = 0;
  c.fade = {};
}

bool offers_an_area(const Engine& e) {
  for (const ClickMapArea& area : e.choices.map.areas)
    if (e.run.item_visible[size_t(area.item)] != 0) return true;
  return false;
}

// The look of the hovered area goes onto the base picture: its rectangle of the hover picture,
// or for a map of parts every part with the hovered one's hover part, as the map was seen.
void keep_hovered_look(ChoiceState& c) {
  ClickMap& map = c.map;
  const int i = c.hovered - 1;
  const bool hovered = i >= 0 && i < int(map.areas.size());
  const auto part = [&map](int k) -> const Image* {
    return k >= 1 && k <= kMapPartCount ? &map.parts[size_t(k)].image : nullptr;
  };
  if (map.type == kMapParts) {
    for (size_t k = 0; k < map.areas.size(); ++k)
      if (const Image* p = part(map.areas[k].part))
        blend_picture_clipped(map.base.image, c.areas[k].left, c.areas[k].top, *p);
    if (!hovered) return;
    const ClickMapArea& a = map.areas[size_t(i)];
    if (const Image* p = part(a.hover_part))
      blend_picture_clipped(map.base.image, a.hover_x, a.hover_y, *p);
    return;
  }
  if (!hovered) return;
  const AreaRect& r = c.areas[size_t(i)];
  const ClickMapArea& a = map.areas[size_t(i)];
  copy_picture_rect(map.base.image, r.left, r.top, map.hover.image, a.source_x, a.source_y,
                    a.source_x + (r.right - r.left), a.source_y + (r.bottom - r.top));
}

}  // namespace

// The table is read through a set of slots of its own: a map opened from a sub-script must not
// replace the sub-script that waits in slot 1 for the player's choice.
bool start_click_map(Engine& e, std::string_view name, int items) {
  reset_map(e);
  const auto table = std::make_unique<ScriptSlots>();
  if (load_definition_table(*table, e.archives, e.run.script_key, kTable) != 0) {
    report(e, "スクリプト" + std::string(kTable) + "がない");
    return false;
  }
  const std::string section = sjis::to_upper(name);
  if (find_section(*table, section) < 0) {
    report(e, "CMAP " + section + "がない");
    return false;
  }
  return show_click_map(e, section, section_lines(*table, section), items,
                        [&e](std::string_view picture) { return load_layer_picture(e, picture); });
}

bool show_click_map(Engine& e, std::string_view name, std::span<const std::string> lines, int items,
                    const MapPictures& pictures) {
  ChoiceState& c = e.choices;
  reset_map(e);
  const MapReading reading = read_map_lines(e, lines, items, pictures);
  if (reading.area_lines == 0) report(e, "CMAP " + std::string(name) + "にエリアがない");
  if (reading.past_items > 0) report(e, "CMAP " + std::string(name) + "のエリアが選択肢より多い");
  // A map where nothing can be chosen is not shown, as a menu with no item is not.
  if (!offers_an_area(e)) {
    reset_map(e);
    return false;
  }
  if (e.vars.g[kGsPointerToChoice] != 0)
    e.kit.set_mouse_position(c.areas[0].left + 1 + e.input.display_origin_x,
                             c.areas[0].top + 1 + e.input.display_origin_y);
  e.modes.scene = kSceneClickMap;
  for_each_map_picture(c.map, [&e](KeptPicture& p) { remake_kept(e, p); });
  c.map.no_base = c.map.base.image.empty();
  start_transition(e, c.map.transition);
  return true;
}

void close_click_map(Engine& e) {
  ChoiceState& c = e.choices;
  ClickMap& map = c.map;
  keep_hovered_look(c);
  if (map.type < kMapFourPictures && !map.base.image.empty())
    show_picture_as_background(e, std::move(map.base.image));
  reset_map(e);
  e.run.cancel_position = 0;
  end_skip_after_choice(e);
}

}  // namespace zefr
