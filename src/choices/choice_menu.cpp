// The choice menu: one plate per listed item of the block, stacked around a centre line, each
// with its item's text in the normal or the hovered colour. The plates are the window skin's
// choice bars; the texts are drawn once into plate-sized pictures when the menu opens.
#include <algorithm>

#include "choices/choice_parts.h"
#include "choices/choices.h"
#include "graphics/graphics.h"
#include "state/system_values.h"
#include "text/message_display.h"

namespace zefr {
namespace {

// Game parameters of the menu's placement.
enum : int { kParamWindowTop = 24, kParamCentreY = 193, kParamLeftX = 194, kParamSpacing = 195 };
// Gap between plates when the spacing parameter is 0.
constexpr int kDefaultSpacing = 20;
constexpr int kTransitionAtOpen = 2;

// Uses the low 24 bits of the system value as the colour, and centres the text vertically. A
// 40-pixel plate with 24-pixel cells starts the text at y 8.
Image item_text(const Engine& e, const std::string& text, int width, int height, int colour_value) {
  Image picture(width, height);
  const GlyphAtlas& atlas = e.message.atlas;
  const uint32_t colour = uint32_t(e.vars.s[size_t(colour_value)]) & 0xFFFFFF;
  draw_centred_text_onto_picture(atlas, text, (height - atlas.cell_height) / 2, colour, picture);
  return picture;
}

}  // namespace

// A non-zero layout value wins. Otherwise the centre is half the window top while the window
// shows, or half the screen height, and the left edge centres the plates. Three plates of height
// 40 with spacing 0 step by 60, and around centre 240 they start at 150, 210 and 270.
void place_plates(ChoiceState& c, int count, int width, int height, PlateLayout layout,
                  int screen_width, int screen_height, int window_top, bool window_shown) {
  const int centre =
      layout.centre_y != 0 ? layout.centre_y : (window_shown ? window_top : screen_height) / 2;
  const int left = layout.left != 0 ? layout.left : (screen_width - width) / 2;
  const int step = height + (layout.spacing != 0 ? layout.spacing : kDefaultSpacing);
  c.area_count = std::clamp(count, 0, kChoiceSlots);
  for (int i = 0; i < c.area_count; ++i) {
    const int top = centre + step * i - step * c.area_count / 2;
    c.areas[size_t(i)] = {left, top, left + width, top + height};
  }
}

// Each listed item gets two kept pictures, normal and hovered, both drawn now rather than each
// frame.
void start_choice_menu(Engine& e) {
  ChoiceState& c = e.choices;
  const ChoiceTable& table = e.run.choices[size_t(e.run.block_depth)];
  if (e.message.name_plate.state != 1) hide_name_plate(e);
  start_transition(e, kTransitionAtOpen);
  const Image& plate = e.window.choice_bar.image;
  const auto& p = e.params.param;
  place_plates(c, table.shown, plate.width, plate.height,
               {p[kParamCentreY], p[kParamLeftX], p[kParamSpacing]}, e.params.screen_width,
               e.params.screen_height, p[kParamWindowTop], e.vars.s[kSvWindowVisible] != 0);
  for (int i = 0; i < c.area_count; ++i) {
    const std::string& text = table.text[size_t(i)];
    keep_picture(e, c.text[size_t(i)],
                 item_text(e, text, plate.width, plate.height, kSvChoiceColour));
    keep_picture(e, c.text_hovered[size_t(i)],
                 item_text(e, text, plate.width, plate.height, kSvChoiceHoverColour));
  }
  // When the game asks, the pointer is placed one pixel inside the first plate, in display
  // coordinates.
  if (e.vars.g[kGsPointerToChoice] != 0 && c.area_count > 0)
    e.kit.set_mouse_position(c.areas[0].left + 1 + e.input.display_origin_x,
                             c.areas[0].top + 1 + e.input.display_origin_y);
  c.hovered = 0;
  c.chosen = 0;
  c.flash = 0;
  e.modes.scene = kSceneChoice;
}

void close_choice_menu(Engine& e) {
  ChoiceState& c = e.choices;
  for (KeptPicture& p : c.text) free_kept(e, p);
  for (KeptPicture& p : c.text_hovered) free_kept(e, p);
  // Clearing the cancel position means a later right click takes no stale cancel branch.
  e.run.cancel_position = 0;
  c.area_count = 0;
  c.hovered = 0;
  c.flash = 0;
  end_skip_after_choice(e);
  clear_page(e);
}

// The hovered plate falls back to the normal bar when it has no drawable. During a dark flash only
// the plates show, and the menu closes on the frame the flash count reaches 0.
void draw_choice_menu(Engine& e) {
  ChoiceState& c = e.choices;
  const WindowState& w = e.window;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  for (int i = 0; i < c.area_count; ++i) {
    const AreaRect& r = c.areas[size_t(i)];
    const bool hovered = c.hovered == i + 1;
    const int plate = hovered && w.choice_bar_hover.drawable >= 0 ? w.choice_bar_hover.drawable
                                                                  : w.choice_bar.drawable;
    if (plate >= 0) e.kit.draw(plate, r.left + ox, r.top + oy, true);
    if (flash_dark(c)) continue;
    const int text = (hovered ? c.text_hovered : c.text)[size_t(i)].drawable;
    if (text >= 0) e.kit.draw(text, r.left + ox, r.top + oy, true);
  }
  if (c.flash > 0 && --c.flash == 0) {
    close_choice_menu(e);
    e.modes.scene = kSceneScript;
  }
}

// Rebuilds every kept text and map picture from the images kept with them, for example after the
// drawables are recreated.
void remake_choice_drawables(Engine& e) {
  ChoiceState& c = e.choices;
  for (KeptPicture& p : c.text) remake_kept(e, p);
  for (KeptPicture& p : c.text_hovered) remake_kept(e, p);
  for_each_map_picture(c.map, [&e](KeptPicture& p) { remake_kept(e, p); });
}

}  // namespace zefr
