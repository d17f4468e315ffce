// Entry points the frame step, the input routing and the interpreter reach in the backlog: the
// backlog screen (overlay 2) and the rewind in the message window (overlay 3).
#pragma once

#include "system/backlog/backlog.h"

namespace zefr::target {

inline bool backlog_screen_open(const Engine& e) {
  return e.modes.overlay == kOverlayBacklogFull;
}

inline void backlog_click(Engine& e, int buttons) {
  if (backlog_screen_open(e))
    backlog_screen_click(e, buttons);
  else
    rewind_click(e, buttons);
}
inline void backlog_release(Engine& e, int) {
  backlog_screen_release(e);
}
inline void backlog_hover(Engine& e) {
  backlog_screen_hover(e);
}
inline void backlog_wheel(Engine& e, int notches) {
  if (backlog_screen_open(e))
    backlog_screen_wheel(e, notches);
  else
    rewind_wheel(e, notches);
}
inline void backlog_frame(Engine& e) {
  backlog_screen_frame(e);
}
inline void open_backlog(Engine& e, bool full_screen) {
  if (full_screen)
    open_backlog_screen(e);
  else
    open_rewind(e);
}
inline void close_backlog(Engine& e) {
  if (backlog_screen_open(e))
    close_backlog_screen(e);
  else
    close_rewind(e);
}

}  // namespace zefr::target
