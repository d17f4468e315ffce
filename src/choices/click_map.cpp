// The click map: a picture with areas from a section of the `_MAP` table.
#include "choices/choice_parts.h"
#include "choices/choices.h"
#include "state/system_values.h"

namespace zefr {

void close_click_map(Engine& e) {
  ChoiceState& c = e.choices;
  ClickMap& map = c.map;
  for (KeptPicture* p : {&map.base, &map.hover, &map.third}) free_kept(e, *p);
  for (KeptPicture& part : map.parts) free_kept(e, part);
  for (ClickMapArea& area : map.areas)
    for (KeptPicture& p : area.pictures) free_kept(e, p);
  map = {};
  e.run.cancel_position = 0;
  c.area_count = 0;
  c.hovered = 0;
  c.fade = {};
  end_skip_after_choice(e);
}

void draw_click_map(Engine&, bool) {}

}  // namespace zefr
