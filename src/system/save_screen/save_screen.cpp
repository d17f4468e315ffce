// The save/load screen opened over the scene: its pictures, the slot canvases of the page shown
// (date, time, title lines and thumbnail), the preview, and the drawing of the whole screen.
#include "system/save_screen/save_screen.h"

#include <algorithm>

#include "archive/picture_load.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "script/fields.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "system/menus/menu_text.h"
#include "system/menus/system_menus.h"
#include "system/save/save.h"
#include "system/save_screen/save_screen_layout.h"
#include "system/save_screen/save_screen_pages.h"
#include "system/screen_drawables.h"
#include "text/message_display.h"

namespace zefr {

using namespace save_screen;

namespace {

constexpr int kOpenSound = 5, kCloseSound = 6;
constexpr int kOpenTransition = 2;  // a cross-fade from the scene to the screen
constexpr int kWindowMenuAllOff = 3;
constexpr int kSvLoadScreenColour = kSvTextColours + 6;
constexpr int kSvSaveScreenColour = kSvTextColours + 7;
constexpr int kDefaultTextSize = 16;  // the texts' size when the game gives none
constexpr int kBlinkBit = 8;          // the frame counter's bit that blinks an indicator
constexpr int kHoverSheetAlpha = 200, kHoverTabAlpha = 150;

Image picture(const Engine& e, std::string_view name, std::string_view fallback = {}) {
  LoadedPicture loaded = load_picture_quiet(e.archives, name);
  // The fallback is tried only when the first name fails to load. If both fail, the result is an
  // empty Image.
  if (!loaded.ok() && !fallback.empty()) loaded = load_picture_quiet(e.archives, fallback);
  return loaded.ok() ? std::move(loaded.image) : Image{};
}

Pixel text_colour(const Engine& e) {
  // The low three bytes of the S value become the pixel's first three channels, lowest byte first;
  // alpha is always opaque.
  const auto v = uint32_t(e.vars.s[e.save_screen.load ? kSvLoadScreenColour : kSvSaveScreenColour]);
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255};
}

// A text at `size` (0: the default size), characters advancing 1.3 times a given size.
void draw_text(Engine& e, Image& canvas, const std::string& text, Point at, int size, int clip) {
  // Size 0 draws at 16 with an advance of 16; size 20 draws at 20 with an advance of 20 * 13 / 10
  // = 26.
  const int s = size > 0 ? size : kDefaultTextSize;
  const int advance = size > 0 ? size * 13 / 10 : s;
  draw_sized_text(e, canvas, text, at.x, at.y, text_colour(e), clip, s, advance);
}

void free_canvases(Engine& e) {
  SaveScreen& s = e.save_screen;
  // Each drawable is freed before the vectors are cleared, so no handle is lost.
  for (int32_t& d : s.canvas_drawables) free_screen_drawable(e, d);
  s.canvases.clear();
  s.canvas_drawables.clear();
}

// Reads the system definitions' SAVE_DEL_RECT: the place lit steadily while deleting.
std::array<int32_t, 4> delete_rect(const Engine& e) {
  std::array<int32_t, 4> rect{};
  // When several SAVE_DEL_RECT lines exist, the last one wins. With none, the rect stays all zero,
  // so draw_save_screen's r[2] > r[0] test fails and the delete button blinks instead.
  for (const std::string& line : e.system_menus.system_lines)
    if (field(line, 0) == "SAVE_DEL_RECT")
      for (int k = 0; k < 4; ++k) rect[size_t(k)] = field_number(line, k + 1);
  return rect;
}

}  // namespace

namespace save_screen {

int slots_per_page(const Engine& e) {
  return slot_pages(e).per_page;
}

int slot_of(const Engine& e, int i) {
  // Slots are numbered from 1: with 6 per page, page 2 and i = 0 give slot 13.
  return e.save_screen.page * slots_per_page(e) + i + 1;
}

bool reserved_page(const Engine& e, int page) {
  const SlotPages p = slot_pages(e);
  // SlotPages counts pages from 1, while `page` here counts from 0.
  return page + 1 == p.auto_page || page + 1 == p.quick_page;
}

int shown_latest(Engine& e) {
  const int n = latest_save(e);
  // 0 when there is no latest save or its slot is empty. Since slot numbers start at 1, 0 matches
  // no slot when drawing.
  return n > 0 && slot_summary(e, n).exists ? n : 0;
}

void load_pictures(Engine& e) {
  SaveScreen& s = e.save_screen;
  const bool load = s.load;
  auto& p = s.pictures;
  p[kSavePicBackground] = picture(e, load ? "sys_ld1" : "sys_sv1");
  p[kSavePicTabSheet] = picture(e, load ? "sys_ld2" : "sys_sv2");
  p[kSavePicFrame] = picture(e, load ? "sys_ld3" : "sys_sv3", "sys_sv3");
  p[kSavePicFrameHovered] = picture(e, load ? "sys_ld4" : "sys_sv4", "sys_sv4");
  p[kSavePicHoverSheet] = picture(e, load ? "sys_ld_on" : "sys_sv_on");
  // Without a hover sheet, the tab sheet stands in, and draw_save_screen then lowers its alpha to
  // 200 or 150.
  s.hover_sheet_is_tab_sheet = p[kSavePicHoverSheet].empty();
  if (s.hover_sheet_is_tab_sheet) p[kSavePicHoverSheet] = p[kSavePicTabSheet];
  p[kSavePicLatest] = picture(e, "sys_sv_latest");
  for (int i = 0; i < kSavePicCount; ++i)
    remake_screen_drawable(e, s.drawables[size_t(i)], p[size_t(i)]);
}

void set_preview(Engine& e, int n) {
  SaveScreen& s = e.save_screen;
  // Skipped only when the same slot is shown with a live drawable; show_page sets preview_slot to
  // -1 to force a rebuild.
  if (n == s.preview_slot && s.preview_drawable >= 0) return;
  s.preview_slot = n;
  s.preview = n > 0 ? slot_thumbnail(e, n) : Image{};
  // Every pixel is forced opaque so the thumbnail hides whatever lies beneath it.
  for (Pixel& p : s.preview.pixels) p.a = 255;
  remake_screen_drawable(e, s.preview_drawable, s.preview);
}

void render_slot(Engine& e, int i) {
  SaveScreen& s = e.save_screen;
  if (i < 0 || i >= int(s.canvases.size())) return;
  const Layout l = layout(e);
  const int n = slot_of(e, i);
  Image& canvas = s.canvases[size_t(i)];
  // The canvas is at least 1 x 1 even when the layout gives no slot size.
  canvas = Image(std::max(l.slot_w, 1), std::max(l.slot_h, 1));
  const SlotSummary& summary = slot_summary(e, n);
  // A missing slot, an empty caption or "(null)" leaves the canvas blank, but it still becomes a
  // drawable.
  if (summary.exists && !summary.caption.empty() && summary.caption != "(null)") {
    const CaptionLines lines = caption_lines(summary.caption, l.title_wrap);
    // Each text is clipped to the slot width left to the right of where it starts.
    draw_text(e, canvas, lines.date, l.date, l.stamp_size, l.slot_w - l.date.x);
    draw_text(e, canvas, lines.time, l.time, l.stamp_size, l.slot_w - l.time.x);
    for (size_t k = 0; k < lines.title.size(); ++k)
      draw_text(e, canvas, lines.title[k], {l.title.x, l.title.y + int(k) * l.title_line_height},
                l.title_size, l.slot_w - l.title.x);
    if (l.thumbnail_in_slot) {
      Image thumbnail = slot_thumbnail(e, n);
      for (int y = 0; y < thumbnail.height; ++y)
        for (int x = 0; x < thumbnail.width; ++x) {
          const int cx = l.thumbnail.x + x, cy = l.thumbnail.y + y;
          // Thumbnail pixels falling outside the canvas are skipped one by one.
          if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
          canvas.at(cx, cy) = thumbnail.at(x, y);
          canvas.at(cx, cy).a = 255;
        }
    }
  }
  remake_screen_drawable(e, s.canvas_drawables[size_t(i)], canvas);
}

void show_page(Engine& e, int page) {
  SaveScreen& s = e.save_screen;
  s.page = page;
  e.save.shown_page = page;
  s.preview_slot = -1;  // the thumbnails may have changed
  const int count = slots_per_page(e);
  // The old canvas drawables must be freed before resizing. The -1 entries then tell
  // remake_screen_drawable to make new ones.
  free_canvases(e);
  s.canvases.resize(size_t(count));
  s.canvas_drawables.assign(size_t(count), -1);
  for (int i = 0; i < count; ++i) render_slot(e, i);
}

}  // namespace save_screen

void open_save_screen(Engine& e, bool load, bool from_window_menu) {
  Modes& m = e.modes;
  // Saving is refused under a save restriction, while loading ignores it. Both are refused over an
  // overlay at or above kOverlayBacklogFull, or during an animation.
  if ((!load && e.vars.s[kSvSaveRestriction] != 0) || m.overlay >= kOverlayBacklogFull ||
      animation_playing(e))
    return;
  play_interface_sound(e, e.sound, kOpenSound);
  capture_thumbnail_screen(e);
  finish_typing(e);
  SaveScreen& s = e.save_screen;
  // The remembered page is read from the settings once per run, and both save and load start from
  // it.
  if (!s.pages_remembered) {
    const Settings& st = e.settings;
    s.last_save_page = s.last_load_page = st.game_place.read_int(st.section, "LATEST_SAVE_PAGE", 0);
    s.pages_remembered = true;
  }
  m.overlay = kOverlaySaveLoad;
  if (!from_window_menu) start_transition(e, kOpenTransition);
  m.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
  set_window_menu_state(e, kWindowMenuAllOff);
  s.load = load;
  load_pictures(e);
  s.delete_rect = delete_rect(e);
  int page = load ? s.last_load_page : s.last_save_page;
  // A stored page outside the layout's page count falls back to the first page.
  if (page < 0 || page >= layout(e).pages) page = 0;
  show_page(e, page);
  // Slot 0 gives an empty preview. Because show_page just reset preview_slot, this call always
  // rebuilds the drawable.
  set_preview(e, 0);
  s.action = kSlotNormal;
  s.hovered = kSaveHoverNone;
}

void close_save_screen(Engine& e) {
  SaveScreen& s = e.save_screen;
  play_interface_sound(e, e.sound, kCloseSound);
  for (int32_t& d : s.drawables) free_screen_drawable(e, d);
  s.pictures = {};
  free_canvases(e);
  free_screen_drawable(e, s.preview_drawable);
  s.preview = {};
  s.preview_slot = 0;
  s.action = kSlotNormal;
  s.hovered = kSaveHoverNone;
  e.modes.overlay = kOverlayNone;
  set_window_menu_state(e, 0);
}

void draw_save_screen(Engine& e) {
  if (e.modes.overlay != kOverlaySaveLoad) return;
  const SaveScreen& s = e.save_screen;
  const Layout l = layout(e);
  Kit& kit = e.kit;
  // Every draw is offset by the display origin.
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  auto drawable = [&](SaveScreenPicture p) { return s.drawables[size_t(p)]; };
  // The cut is drawn at the same coordinates it is taken from, so sheet pictures must line up with
  // the screen. An alpha below 255 switches to alpha blending.
  auto cut = [&](int d, Box b, int alpha) {
    if (d < 0 || b.width() <= 0 || b.height() <= 0) return;
    kit.set_blend(alpha < 255 ? BlendMode::Alpha : BlendMode::None, alpha);
    kit.draw_cut(d, ox + b.x1, oy + b.y1, b.x1, b.y1, b.width(), b.height(), true);
  };
  auto draw = [&](int d, int x, int y) {
    if (d >= 0) kit.draw(d, ox + x, oy + y, true);
  };
  // kBlinkBit is used as a mask of value 8, so indicators are off for frames 0-7, on for 8-15, and
  // so on.
  const bool blink = (e.timing.frame_counter & kBlinkBit) != 0;
  kit.set_blend(BlendMode::None, 255);
  draw(drawable(kSavePicBackground), 0, 0);
  cut(drawable(kSavePicTabSheet), tab_box(l, s.page), 255);
  kit.set_blend(BlendMode::None, 255);
  const int latest = shown_latest(e);
  for (int i = 0; i < int(s.canvases.size()); ++i) {
    const Box b = slot_box(l, i);
    const bool hovered = s.hovered == kSaveHoverSlot + i;
    draw(drawable(hovered ? kSavePicFrameHovered : kSavePicFrame), b.x1, b.y1);
    const int n = slot_of(e, i);
    // A slot's canvas is drawn only when the slot exists; e.save.slots is indexed from 0, hence n
    // - 1.
    if (e.save.slots[size_t(n - 1)].exists) draw(s.canvas_drawables[size_t(i)], b.x1, b.y1);
    if (n == latest) draw(drawable(kSavePicLatest), b.x1 + l.latest_mark.x, b.y1 + l.latest_mark.y);
  }
  const int sheet = drawable(kSavePicHoverSheet);
  const int sheet_alpha = s.hover_sheet_is_tab_sheet ? kHoverSheetAlpha : 255;
  if (s.hovered >= kSaveHoverDelete && s.hovered <= kSaveHoverToLoad)
    cut(sheet, button(e, s.hovered), sheet_alpha);
  // While no action is pending, the current mode's button stays lit, but only when the layout
  // gives a save button of non-zero width.
  if (s.action == kSlotNormal && button(e, kSaveHoverToSave).width() > 0)
    cut(sheet, button(e, s.load ? kSaveHoverToLoad : kSaveHoverToSave), sheet_alpha);
  kit.set_blend(BlendMode::None, 255);
  if (!l.thumbnail_in_slot) draw(s.preview_drawable, l.thumbnail.x, l.thumbnail.y);
  // Hovering over the current page's tab adds nothing, since that tab was already drawn at full
  // strength above.
  if (s.hovered >= kSaveHoverTab && s.hovered < kSaveHoverDelete &&
      s.hovered - kSaveHoverTab != s.page)
    cut(sheet, tab_box(l, s.hovered - kSaveHoverTab),
        s.hover_sheet_is_tab_sheet ? kHoverTabAlpha : 255);
  switch (s.action) {
    case kSlotDelete: {
      const auto& r = s.delete_rect;
      // A delete rect with r[2] > r[0] is lit steadily; otherwise the delete button blinks.
      if (r[2] > r[0])
        cut(sheet, {r[0], r[1], r[2], r[3]}, sheet_alpha);
      else if (blink)
        cut(sheet, button(e, kSaveHoverDelete), sheet_alpha);
      break;
    }
    // While picking the source, the copy or move button is lit steadily; while picking the target
    // (below), it blinks.
    case kSlotCopyFrom:
    case kSlotMoveFrom:
      cut(sheet, button(e, s.action == kSlotCopyFrom ? kSaveHoverCopy : kSaveHoverMove),
          sheet_alpha);
      break;
    case kSlotCopyTo:
    case kSlotMoveTo:
      if (blink)
        cut(sheet, button(e, s.action == kSlotCopyTo ? kSaveHoverCopy : kSaveHoverMove),
            sheet_alpha);
      break;
    default:
      break;
  }
  kit.set_blend(BlendMode::None, 255);
}

// Resets the handles to -1 without freeing them and rebuilds them from the kept images, and only
// while the screen is open.
void remake_save_screen_drawables(Engine& e) {
  SaveScreen& s = e.save_screen;
  if (e.modes.overlay != kOverlaySaveLoad) return;
  for (int i = 0; i < kSavePicCount; ++i) {
    s.drawables[size_t(i)] = -1;
    remake_screen_drawable(e, s.drawables[size_t(i)], s.pictures[size_t(i)]);
  }
  for (size_t i = 0; i < s.canvases.size(); ++i) {
    s.canvas_drawables[i] = -1;
    remake_screen_drawable(e, s.canvas_drawables[i], s.canvases[i]);
  }
  s.preview_drawable = -1;
  remake_screen_drawable(e, s.preview_drawable, s.preview);
}

}  // namespace zefr
