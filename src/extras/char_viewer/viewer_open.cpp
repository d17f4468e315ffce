// Opening and closing the viewer: its tables from the page's block, its pictures (a missing
// one is passed over and not drawn), the rows' canvases and the first compose.
#include <algorithm>

#include "extras/char_viewer/char_viewer.h"
#include "extras/char_viewer/viewer_parts.h"
#include "extras/char_viewer/viewer_table.h"
#include "graphics/graphics.h"
#include "graphics/picture_exists.h"
#include "text/message_display.h"

namespace zefr {

using namespace viewer;

namespace {

// Indexes into `e.params.param` of the name picture's width and height.
constexpr int kParamNameWidth = 25, kParamNameHeight = 48;

// Ties a slot of `pictures` to the picture file that fills it.
struct PictureName {
  ViewerPicture which;
  std::string_view name;
};

// Always attempted. A missing file leaves its slot empty, with drawable -1, which `Painter::draw`
// passes over.
constexpr PictureName kControls[] = {
    {kViewLeft, "charview_left"},   {kViewLeftOn, "charview_left_on"},
    {kViewRight, "charview_right"}, {kViewRightOn, "charview_right_on"},
    {kViewItem, "charview_item"},   {kViewItemOn, "charview_item_on"},
    {kViewHide, "charview_hide"},   {kViewHideOn, "charview_hide_on"},
    {kViewBack, "charview_back"},   {kViewBackOn, "charview_back_on"},
};
// Loaded only when "charview_ax_c" exists.
constexpr PictureName kAxisButtons[] = {
    {kViewAxisL, "charview_ax_l"},      {kViewAxisC, "charview_ax_c"},
    {kViewAxisR, "charview_ax_r"},      {kViewAxisLOn, "charview_ax_l_on"},
    {kViewAxisCOn, "charview_ax_c_on"}, {kViewAxisROn, "charview_ax_r_on"},
};
// Loaded only when "charview_text" exists.
constexpr PictureName kTextWindow[] = {
    {kViewText, "charview_text"},        {kViewTextOn, "charview_text_on"},
    {kViewTextOnm, "charview_text_onm"}, {kViewWindow, "charview_TW"},
    {kViewWindowTop, "charview_TW2"},    {kViewHelp, "charview_help"},
    {kViewHelpOn, "charview_help_on"},
};

// An empty Image for a missing picture; `set_slot` then gives the slot no drawable.
Image optional_picture(Engine& e, std::string_view name) {
  return picture_exists(e, name) ? load_layer_picture(e, name) : Image{};
}

void load_group(Engine& e, std::span<const PictureName> group) {
  for (const PictureName& p : group)
    set_slot(e, e.char_viewer.pictures[size_t(p.which)], optional_picture(e, p.name));
}

void load_pictures(Engine& e) {
  CharViewer& v = e.char_viewer;
  load_group(e, kControls);
  if (picture_exists(e, "charview_ax_c")) load_group(e, kAxisButtons);
  if (picture_exists(e, "charview_text")) load_group(e, kTextWindow);
  // The big panel is used only in scroll mode and only when its file exists; otherwise the
  // ordinary panel is loaded.
  const bool big = v.layout.scroll_mode && picture_exists(e, "bigcv_panel");
  set_slot(e, v.pictures[kViewPanel], optional_picture(e, big ? "bigcv_panel" : "charview_panel"));
  const int w = std::max(e.params.screen_width, 1), h = std::max(e.params.screen_height, 1);
  // A full-screen dark layer in the layout's `dark` colour, at least 1x1. `draw_characters` draws
  // it between the axes with an alpha that follows the fade.
  set_slot(e, v.pictures[kViewDark], Image(w, h, v.layout.dark));
}

// Must run after `load_pictures`, because each row canvas takes the size of the item picture (at
// least 1x1). The name canvas is sized from params, clamped to 1..kMaxImageSide.
void make_canvases(Engine& e) {
  CharViewer& v = e.char_viewer;
  const Image& item = v.pictures[kViewItem].image;
  for (ViewerPictureSlot& row : v.rows)
    set_slot(e, row, Image(std::max(item.width, 1), std::max(item.height, 1)));
  const auto& p = e.params.param;
  set_slot(e, v.name,
           Image(std::clamp(p[kParamNameWidth], 1, kMaxImageSide),
                 std::clamp(p[kParamNameHeight], 1, kMaxImageSide)));
}

}  // namespace

void open_char_viewer(Engine& e, int number, std::span<const std::string> block,
                      const ViewerButtons& buttons) {
  // Any viewer already open is closed first, so its drawables are freed before `v` is reset below
  // and their handles are lost.
  close_char_viewer(e);
  CharViewer& v = e.char_viewer;
  std::vector<std::string> problems;
  // The flag test reads bit `flag` of `e.vars.e`. Each problem found in the block is reported as a
  // `_VIEW` definition diagnostic instead of stopping the open.
  ViewerTable table = read_viewer_table(
      number, block, [&e](int flag) { return test_bit(e.vars.e, size_t(flag)); }, problems);
  for (const std::string& p : problems)
    e.diagnostics.report(DiagnosticKind::kDefine, "_VIEW", 0, p);
  v = CharViewer{};
  v.layout = table.layout;
  v.layout.exit = buttons.exit;
  v.layout.hide = buttons.hide;
  // The page's help rectangle is used only when the table left all four values at zero.
  if (v.layout.help == std::array<int32_t, 4>{}) v.layout.help = buttons.help;
  v.backgrounds = std::move(table.backgrounds);
  v.characters = std::move(table.characters);
  v.choices = table.choices;
  // Axis mode starts on the centre axis, 2; otherwise index 0 is the only choice used.
  v.current_axis = v.layout.axis_mode ? 2 : 0;
  v.open = true;
  // The order matters: the pictures give the item size, the canvases must exist before `compose`
  // and `show_background` draw the rows, and `first` makes the message file be read whatever its
  // stamp.
  load_pictures(e);
  make_canvases(e);
  compose(e);
  show_background(e);
  message_feature(e, true);
}

void close_char_viewer(Engine& e) {
  CharViewer& v = e.char_viewer;
  // Closing a viewer that is not open does nothing, so `open_char_viewer` can always call this.
  if (!v.open) return;
  free_slots(e);
  v.open = false;
  v.message_lines.clear();
  v.glyphs.clear();
  clear_sprites(e, -1);
  relayout_page(e, {}, -1);
  hide_name_plate(e);
}

bool char_viewer_open(const Engine& e) {
  return e.char_viewer.open;
}

// Makes fresh drawables from the kept images without freeing the current handles. Empty images get
// -1.
void remake_char_viewer_drawables(Engine& e) {
  CharViewer& v = e.char_viewer;
  if (!v.open) return;
  auto remake = [&e](ViewerPictureSlot& slot) {
    slot.drawable = slot.image.empty() ? -1 : e.kit.make_drawable(slot.image);
  };
  std::for_each(v.pictures.begin(), v.pictures.end(), remake);
  std::for_each(v.rows.begin(), v.rows.end(), remake);
  remake(v.name);
}

namespace viewer {

// The old drawable is freed before the image is replaced, so each slot holds at most one handle.
void set_slot(Engine& e, ViewerPictureSlot& slot, Image image) {
  if (slot.drawable >= 0) e.kit.free_drawable(slot.drawable);
  slot.drawable = -1;
  slot.image = std::move(image);
  if (!slot.image.empty()) slot.drawable = e.kit.make_drawable(slot.image);
}

// Every slot is emptied, leaving all of them with drawable -1.
void free_slots(Engine& e) {
  CharViewer& v = e.char_viewer;
  for (ViewerPictureSlot& slot : v.pictures) set_slot(e, slot, Image{});
  for (ViewerPictureSlot& slot : v.rows) set_slot(e, slot, Image{});
  set_slot(e, v.name, Image{});
}

}  // namespace viewer

}  // namespace zefr
