// What the viewer's files share: its pictures, the compose of the current axis with the rows'
// texts, the background, and the message file.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr::viewer {

// A picture slot takes `image` and a drawable made from it (none for an empty one).
void set_slot(Engine& e, ViewerPictureSlot& slot, Image image);
void free_slots(Engine& e);

// Puts the sprite names of the current axis (or all three axes) into the line-up and shows
// them; false, with nothing on the screen changed, when a name cannot be shown.
bool compose(Engine& e);
// Row 3's text and the background picture of the chosen background.
void show_background(Engine& e);
// Text in the message font at the column pitch, centred in row picture `row`.
void draw_row_text(Engine& e, int row, std::string_view text);

// The message file: read when `first` or when it changed since, the explanation when it is
// gone.
void message_feature(Engine& e, bool first);

}  // namespace zefr::viewer
