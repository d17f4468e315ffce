#include "platform/sdl/x11_window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

namespace zefr {
namespace {

// Xlib keeps one error handler per process, so the watch is process-wide too.
std::atomic<unsigned long> watched{0};
std::atomic<bool> lost{false};
XErrorHandler previous = nullptr;
Display* watched_display = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && (lost || (watched != 0 && error->resourceid == watched))) {
    lost = true;
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

}  // namespace

void watch_x11_window(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  lost = false;
  watched = info.info.x11.window;
  watched_display = info.info.x11.display;
  XErrorHandler before = XSetErrorHandler(on_x_error);
  if (before != on_x_error) previous = before;
}

// The errors of the window's last requests (its own destruction among them) arrive while
// the watch still answers them, before SDL gives Xlib its default handler back.
void unwatch_x11_window() {
  if (watched_display) XSync(watched_display, False);
  watched_display = nullptr;
  watched = 0;
}

bool x11_window_lost() {
  return lost;
}

}  // namespace zefr
