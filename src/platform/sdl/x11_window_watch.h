// A window destroyed by another program (a window manager's kill, `xdotool windowclose`)
// makes every later X request on it fail, and Xlib's answer to a failed request is to end the
// process at once. While watched, errors about the game's window mark it lost instead, so the
// game ends through its own exit steps. Nothing happens off X11.
#pragma once

#include <SDL.h>

namespace zefr {

void watch_x11_window(SDL_Window* window);
void unwatch_x11_window();
// True once a request on the watched window has failed because the window is gone.
bool x11_window_lost();

}  // namespace zefr
