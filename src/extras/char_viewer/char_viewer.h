// The character viewer: a gallery page where the player poses the game's characters (a
// character, one of its bodies, one of its faces) over a chosen background, one at a time,
// three side by side (axis mode) or one taller than the screen that scrolls (scroll mode),
// with a message window whose text comes from "メッセージ.txt" beside the game.
// State: Engine::char_viewer. The gallery opens it with its page, hands it the pointer and
// draws it; the characters are the line-up's places, the background the background layer.
#pragma once

#include <span>
#include <string>

#include "state/engine.h"

namespace zefr {

// The page's own EXIT, HIDE and HELP rectangles, as the gallery read them.
struct ViewerButtons {
  std::array<int32_t, 4> exit{}, hide{}, help{};
};

// Opens the viewer on page `number`'s block: its tables, pictures, first compose, first
// background and the message file's first reading. Problems of the block go to the
// diagnostics.
void open_char_viewer(Engine& engine, int number, std::span<const std::string> block,
                      const ViewerButtons& buttons);
// Frees its pictures and clears the characters and the message it showed.
void close_char_viewer(Engine& engine);
bool char_viewer_open(const Engine& engine);

// Whether the gallery's own buttons take the pointer (not while the controls are hidden in
// scroll mode).
bool char_viewer_buttons_live(const Engine& engine);
// The viewer's control under (x, y): 120..136, or 0.
int char_viewer_hit(const Engine& engine, int x, int y);
// The pointer moved; true while a scroll drag holds the hover where it is.
bool char_viewer_pointer(Engine& engine);
void char_viewer_hover(Engine& engine, int code);
// A press with the hovered `code`: true when the viewer took it, false when it is the
// gallery's (EXIT, a page tab, the right click that leaves).
bool char_viewer_click(Engine& engine, int code, int buttons);
void char_viewer_release(Engine& engine);
void char_viewer_wheel(Engine& engine, int wheel);

// One frame: the controls fade with HIDE, the message file is looked at.
void char_viewer_frame(Engine& engine);
void draw_char_viewer(Engine& engine);
void remake_char_viewer_drawables(Engine& engine);

}  // namespace zefr
