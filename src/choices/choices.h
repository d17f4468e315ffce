// The choice screens: the menu of a SELECT block (one plate per shown item, stacked) and the
// click map of a CLICKMAP block (a picture with areas from the `_MAP` table). The interpreter
// has filled the choice tables of the block and stops; these screens own the scene until the
// player takes a branch, which they set as the running slot's position, then hand the frame
// back to the script scene. State: Engine::choices.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// --- shared by the menu and the map ----------------------------------------------------
// The pointer moved: the area under it is hovered (the hover sound on a new area).
void choice_hover(Engine& engine);
// A press: bit 0 the left button, bit 1 the right one.
void choice_click(Engine& engine, int buttons);
// Frames the flash after a choice lasts, by flash style (system value 22); 0: no flash.
int flash_frames(int style);
// The index of the first area containing (x, y), or -1.
int area_at(const ChoiceState& choices, int x, int y);

// --- the menu --------------------------------------------------------------------------
struct PlateLayout {
  int centre_y = 0;  // 0: half the window's top while the window shows, else half the screen
  int left = 0;      // 0: centred
  int spacing = 0;   // 0: 20
};
// The plates of `count` items of `width` x `height`, stacked around the centre.
void place_plates(ChoiceState& choices, int count, int width, int height, PlateLayout layout,
                  int screen_width, int screen_height, int window_top, bool window_shown);

void start_choice_menu(Engine& engine);
void close_choice_menu(Engine& engine);
void draw_choice_menu(Engine& engine);

// --- the click map ---------------------------------------------------------------------
// Starts the map of section `name` of `_MAP` for a block of `items` items (in source order,
// their visibility in the run record). False when the map cannot be shown: the table or the
// section is missing or has no areas (each reported), or no area is offered; the scene then
// stays as it was.
bool start_click_map(Engine& engine, std::string_view name, int items);

// Where the map's pictures come from: the layers' loader in play; an empty picture when the
// name has none (the loader reports it).
using MapPictures = std::function<Image(std::string_view name)>;
// What start_click_map does once it has the section's lines: reads them, opens the map and
// gives it the scene.
bool show_click_map(Engine& engine, std::string_view name, std::span<const std::string> lines,
                    int items, const MapPictures& pictures);

void close_click_map(Engine& engine);
// Draws the map at its place: behind the scene's other layers when it has a base picture
// (`on_top` false), over them when it has none.
void draw_click_map(Engine& engine, bool on_top);

// The composer's place for the open menu or map (hooks.draw_choices).
void draw_choices(Engine& engine, bool on_top);

// The kit lost its drawables: the menu's and the map's are made again from their pictures.
void remake_choice_drawables(Engine& engine);

}  // namespace zefr
