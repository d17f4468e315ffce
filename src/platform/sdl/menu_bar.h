// The window menu, drawn by the platform layer over the presented frame since SDL has none.
//
// The bar stays hidden until the player asks for it: F10, a press and release of Alt alone,
// or the pointer at the top edge of the window. Top-level items without children are chosen
// from the bar itself; the others open a list below it. While the bar is open it takes the
// keyboard and the mouse, so the game does not see those events. A choice is reported once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/menu.h"

namespace zefr {

// Measures and draws menu captions (UTF-8).
class MenuText {
 public:
  virtual ~MenuText() = default;
  virtual int width(std::string_view utf8) = 0;
  virtual int line_height() = 0;
  // Draws with the top of the line at `top`.
  virtual void draw(Image& target, int x, int top, std::string_view utf8, Pixel colour) = 0;
};

class MenuBar {
 public:
  explicit MenuBar(MenuText& text) : text_(text) {}

  void set_items(const std::vector<MenuItem>& items);
  bool is_open() const { return open_; }
  void close();

  // Each returns true when the menu took the event. Positions are output pixels.
  bool key_down(int directinput_code);
  bool key_up(int directinput_code);
  bool pointer_moved(int x, int y);
  bool button_down(int x, int y);
  bool button_up(int x, int y);

  // Captions chosen since the last call, oldest first.
  std::vector<std::string> take_chosen();

  // Height of what draw() paints (the bar and an open list); 0 while closed.
  int overlay_height();
  // Paints the open menu over `overlay` (output width, overlay_height() tall), leaving the
  // rest transparent.
  void draw(Image& overlay);

 private:
  struct Top {
    MenuItem item;
    std::vector<MenuItem> children;
    int x = 0, w = 0;
  };
  void layout();
  int bar_height();
  int pad();
  int list_width(const Top& top);
  int top_at(int x, int y);
  int child_at(int x, int y);
  void activate(int top, int child);
  void move_top(int step);
  void move_child(int step);

  MenuText& text_;
  std::vector<Top> tops_;
  bool open_ = false;
  bool from_pointer_ = false;  // opened by the top edge: closes again when the pointer leaves
  bool alt_alone_ = false;     // Alt is down and no other key came since
  int hot_top_ = -1;           // highlighted bar item
  int list_ = -1;              // bar item whose list is open
  int hot_child_ = -1;         // highlighted list row
  std::vector<std::string> chosen_;
};

}  // namespace zefr
