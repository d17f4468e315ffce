// The interface pictures: the message window's skin, the click-wait mark, the quick buttons,
// and the pictures other screens take from here (choice bars, backlog scroll-bar parts, side
// menu, panic picture). Loaded once at start-up and kept as pictures, so their drawables can
// be remade whenever the kit rebuilds its graphics.
#pragma once

#include <string_view>

#include "platform/image.h"
#include "state/engine.h"

namespace zefr {

// Loads every interface picture; a missing optional picture is left empty, the tile set and
// the choice bar get their stand-ins.
void load_interface_pictures(Engine& engine);

// Remakes every interface drawable from its picture.
void remake_interface_drawables(Engine& engine);

// Replaces `picture` (an empty image unloads it) and remakes its drawable.
void set_skin_picture(Engine& engine, SkinPicture& picture, Image image);

// The picture `name` from the game's archives; empty when missing or damaged.
Image load_skin_image(const Engine& engine, std::string_view name);

// The stand-in tile set: 48 x 48 of grey (64, 64, 64) at alpha 128.
Image grey_tiles();

// A 500 x 40 choice bar tiled from a nine-part tile set (its thirds): centre, top and bottom
// edges, left and right edges, then the corners, later copies over earlier ones.
Image choice_bar_from_tiles(const Image& tiles);

}  // namespace zefr
