// Hovering and clicking the areas of the choice menu and the click map: the area under the
// pointer, the branch a left click takes (after the flash, when the game asks for one) and the
// cancel branch of a right click.
#include "choices/choices.h"
#include "sound/sound.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr int kHoverSound = 4;
constexpr int kChooseSound = 3;

bool map_open(const Engine& e) {
  return e.modes.scene == kSceneClickMap;
}

// A four-picture map shows an area for every item; one whose item is hidden is not offered.
bool offered(const Engine& e, int area) {
  const ChoiceState& c = e.choices;
  if (!map_open(e) || c.map.type != kMapFourPictures) return true;
  const int item = c.map.areas[size_t(area)].item;
  return e.run.item_visible[size_t(item)] != 0;
}

// The place of an area's item among the block's listed items: every visible item before it.
int listed_index(const Engine& e, int area) {
  if (!map_open(e)) return area;
  const int item = e.choices.map.areas[size_t(area)].item;
  int listed = 0;
  for (int k = 0; k < item; ++k) listed += e.run.item_visible[size_t(k)] != 0 ? 1 : 0;
  return listed;
}

// The slot that ran the block: the sub-script's while one runs, else the scenario's.
ScriptSlot& block_slot(Engine& e) {
  return e.slots.slot[e.vars.s[kSvSubScript] != 0 ? 1 : 0];
}

void close_screen(Engine& e) {
  if (map_open(e))
    close_click_map(e);
  else
    close_choice_menu(e);
  e.modes.scene = kSceneScript;
}

}  // namespace

void draw_choices(Engine& e, bool on_top) {
  if (map_open(e))
    draw_click_map(e, on_top);
  else if (e.modes.scene == kSceneChoice && on_top)
    draw_choice_menu(e);
}

int area_at(const ChoiceState& choices, int x, int y) {
  for (int i = 0; i < choices.area_count && i < kChoiceSlots; ++i)
    if (choices.areas[size_t(i)].contains(x, y)) return i;
  return -1;
}

int flash_frames(int style) {
  switch (style) {
    case 1:
      return 20;
    case 2:
      return 40;
    case 3:
      return 30;
    case 4:
      return 50;
    default:
      return 0;
  }
}

void choice_hover(Engine& e) {
  ChoiceState& c = e.choices;
  if (c.flash > 0) return;
  int hit = area_at(c, e.input.mouse_x, e.input.mouse_y);
  if (hit >= 0 && !offered(e, hit)) hit = -1;
  if (hit + 1 != c.hovered && hit >= 0) play_interface_sound(e, e.sound, kHoverSound);
  c.hovered = hit + 1;
}

void choice_click(Engine& e, int buttons) {
  ChoiceState& c = e.choices;
  const bool left = (buttons & kMouseLeft) != 0, right = (buttons & kMouseRight) != 0;
  if (c.flash > 0) {
    if (right)
      c.flash = 0;
    else if (left)
      close_screen(e);
    return;
  }
  if (right && e.run.cancel_position != 0) {
    block_slot(e).position = e.run.cancel_position;
    return close_screen(e);
  }
  if (!left || c.hovered == 0) return;
  play_interface_sound(e, e.sound, kChooseSound);
  c.chosen = c.hovered;
  const ChoiceTable& table = e.run.choices[size_t(e.run.block_depth)];
  const int listed = listed_index(e, c.hovered - 1);
  if (listed < table.shown) block_slot(e).position = table.position[size_t(listed)];
  c.flash_style = e.vars.s[kSvChoiceFlash];
  c.flash = flash_frames(c.flash_style);
  if (c.flash == 0) close_screen(e);
}

}  // namespace zefr
