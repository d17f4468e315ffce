// The message display: message lines laid out into the page's items, typed out at the text
// speed, the actions inside the text, the name plate, and finished pages recorded into the
// backlog history.
#pragma once

#include "state/engine.h"

namespace zefr {

// One reveal step of the page and its drawing, inside the window group at `window_alpha`
// (0..255). The window skin draws the frame and the click-wait mark around it.
void draw_message_text(Engine& engine, int window_alpha);

// Where the click-wait mark goes in layouts that follow the text: the screen position just
// after the last revealed character, or {-1, -1} when the page is empty.
struct TextEnd {
  int x = -1, y = -1;
};
TextEnd message_text_end(const Engine& engine);

}  // namespace zefr
