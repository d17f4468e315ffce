// The headless backend's events file: input to replay, one event per line `FRAME KIND ARGS`.
//
// FRAME counts presented frames (0 = before the first present) and never decreases from one
// line to the next. `#` starts a comment, except inside the free text that ends the lines of
// drop, menu and text, which runs to the end of the line. Blank lines are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zefr::headless {

enum class EventKind {
  Move,     // x y
  Down,     // button (a MouseButton bit)
  Up,       // button
  Click,    // x y: move and press the left button, release it one frame later
  Wheel,    // notches
  KeyDown,  // code
  KeyUp,    // code
  Key,      // code: press, release one frame later
  Drop,     // text: a file path
  Focus,    // 0 or 1
  Menu,     // text: a window-menu caption, UTF-8
  Text,     // text: typed into the active text entry, UTF-8
  Close,    // the window's close button: the game asks before it ends
};

struct Event {
  int frame = 0;
  EventKind kind = EventKind::Close;
  int a = 0, b = 0;
  std::string text;
};

// Parses the whole file's text. On a bad line returns nothing and sets `error` to
// "NAME:LINE: reason" with `name` the file's name as given and LINE counted from 1.
std::optional<std::vector<Event>> parse_events(std::string_view contents, std::string_view name,
                                               std::string& error);

}  // namespace zefr::headless
