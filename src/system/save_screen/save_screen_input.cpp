// The save/load screen's input: what the pointer is over, a click on a tab, a button or a slot
// by the slot action under way, and the player's yes to the screen's questions.
#include "graphics/graphics.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "system/menus/system_menus.h"
#include "system/save/save.h"
#include "system/save_screen/save_screen.h"
#include "system/save_screen/save_screen_layout.h"
#include "system/save_screen/save_screen_pages.h"

namespace zefr {

using namespace save_screen;

namespace {

constexpr int kHoverSound = 4;
constexpr int kCloseTransition = 1;  // a quick cross-fade back to the scene

int hovered_at(Engine& e, int x, int y) {
  const SaveScreen& s = e.save_screen;
  const Layout l = layout(e);
  int hovered = kSaveHoverNone;
  const int count = slots_per_page(e);
  for (int i = 0; i < count; ++i) {
    if (!slot_box(l, i).contains(x, y)) continue;
    // The load screen passes over free slots, but a copy or a move may take them.
    const bool target = s.action == kSlotCopyTo || s.action == kSlotMoveTo;
    if (s.load && !target && !slot_summary(e, slot_of(e, i)).exists) break;
    hovered = kSaveHoverSlot + i;
    break;
  }
  for (int j = 0; j < l.pages; ++j)
    if (tab_box(l, j).contains(x, y)) {
      hovered = kSaveHoverTab + j;
      break;
    }
  for (int code = kSaveHoverDelete; code <= kSaveHoverToLoad; ++code)
    if (button(e, code).contains(x, y)) hovered = code;
  return hovered;
}

// A page shown by a tab or the page buttons is remembered for the next opening.
void go_to_page(Engine& e, int page) {
  SaveScreen& s = e.save_screen;
  show_page(e, page);
  s.last_load_page = page;
  if (!reserved_page(e, page)) s.last_save_page = page;
}

void switch_mode(Engine& e, bool load) {
  SaveScreen& s = e.save_screen;
  s.action = kSlotNormal;
  if (s.load == load) return;
  s.load = load;
  load_pictures(e);
  show_page(e, s.page);
}

void ask(Engine& e, int kind, int n) {
  e.save_screen.pending = n;
  open_panel(e, kind);
}

void after_change(Engine& e, int n) {
  const int first = slot_of(e, 0);
  render_slot(e, n - first);
  set_preview(e, 0);
}

void click_slot(Engine& e, int i) {
  SaveScreen& s = e.save_screen;
  const int n = slot_of(e, i);
  const bool used = slot_summary(e, n).exists;
  switch (s.action) {
    case kSlotNormal:
      if (s.load) return ask(e, kPanelLoad, n);
      if (reserved_page(e, s.page)) return ask(e, kPanelCantSave, n);
      if (used) return ask(e, kPanelOverSave, n);
      if (save_to_slot(e, n) == SaveResult::kSaved) after_change(e, n);
      return;
    case kSlotDelete:
      if (used) ask(e, kPanelDelete, n);
      return;
    case kSlotCopyFrom:
    case kSlotMoveFrom:
      s.source = n;
      s.action = used ? s.action + 2 : kSlotNormal;
      return;
    case kSlotCopyTo:
      if (n == s.source) return;
      if (used) return ask(e, kPanelOverCopy, n);
      copy_slot(e, s.source, n);
      s.action = kSlotNormal;
      return show_page(e, s.page);
    case kSlotMoveTo:
      if (n == s.source) return;
      if (used)
        swap_slots(e, s.source, n);
      else
        move_slot(e, s.source, n);
      s.action = kSlotNormal;
      return show_page(e, s.page);
    default:
      return;
  }
}

void click(Engine& e, int code) {
  SaveScreen& s = e.save_screen;
  const int pages = layout(e).pages;
  if (code >= kSaveHoverSlot) return click_slot(e, code - kSaveHoverSlot);
  if (code >= kSaveHoverTab && code < kSaveHoverDelete) return go_to_page(e, code - kSaveHoverTab);
  switch (code) {
    case kSaveHoverDelete:
      s.action = kSlotDelete;
      return;
    case kSaveHoverClose:
      return close_save_screen(e);
    case kSaveHoverPrevious:
      return go_to_page(e, (s.page + pages - 1) % pages);
    case kSaveHoverNext:
      return go_to_page(e, (s.page + 1) % pages);
    case kSaveHoverCopy:
      s.action = kSlotCopyFrom;
      return;
    case kSaveHoverMove:
      s.action = kSlotMoveFrom;
      return;
    case kSaveHoverToSave:
    case kSaveHoverToLoad:
      return switch_mode(e, code == kSaveHoverToLoad);
    default:
      return;
  }
}

}  // namespace

void save_screen_hover(Engine& e) {
  SaveScreen& s = e.save_screen;
  if (e.modes.overlay != kOverlaySaveLoad) return;
  const int before = s.hovered;
  s.hovered = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  const bool on_slot = s.hovered >= kSaveHoverSlot;
  set_preview(e, on_slot ? slot_of(e, s.hovered - kSaveHoverSlot) : 0);
  if (s.hovered != before && s.hovered != kSaveHoverNone)
    play_interface_sound(e, e.sound, kHoverSound);
}

void save_screen_click(Engine& e, int buttons) {
  SaveScreen& s = e.save_screen;
  if (e.modes.overlay != kOverlaySaveLoad) return;
  if ((buttons & kMouseRight) != 0) {
    if (s.action != kSlotNormal) {
      s.action = kSlotNormal;
    } else {
      close_save_screen(e);
      start_transition(e, kCloseTransition);
    }
    return;
  }
  if ((buttons & kMouseLeft) == 0) return;
  s.hovered = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  click(e, s.hovered);
}

void save_screen_confirmed(Engine& e, int kind) {
  SaveScreen& s = e.save_screen;
  if (e.modes.overlay != kOverlaySaveLoad) return;
  const int n = s.pending;
  s.action = kSlotNormal;
  switch (kind) {
    case kPanelOverSave:
      if (save_to_slot(e, n) == SaveResult::kSaved) after_change(e, n);
      return;
    case kPanelDelete:
      if (delete_slot(e, n)) after_change(e, n);
      return;
    case kPanelLoad:
      // A load closes every screen, this one with them; a damaged save leaves it open.
      load_slot(e, n);
      return;
    case kPanelOverCopy:
      copy_slot(e, s.source, n);
      return show_page(e, s.page);
    default:
      return;
  }
}

}  // namespace zefr
