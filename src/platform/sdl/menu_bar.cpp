/*
 * Keeps the window menu's state, turns key and pointer events into highlight changes, opened lists
 * and chosen captions, and paints the open menu into an overlay image. set_items groups the flat
 * item list into bar items with their children. The event handlers then move three indices,
 * hot_top_, list_ and hot_child_, each -1 when unset, and close resets them together. Geometry is
 * not stored between calls: layout recomputes it from the text measurer before each hit test and
 * draw. Chosen captions collect in chosen_ until take_chosen hands them over.
 */
#include "platform/sdl/menu_bar.h"

#include <algorithm>

namespace zefr {
namespace {

namespace dik {
constexpr int kEscape = 0x01, kReturn = 0x1C, kLeftAlt = 0x38, kF10 = 0x44, kNumpadEnter = 0x9C,
              kRightAlt = 0xB8, kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;
}

constexpr Pixel kBarColour{240, 240, 240, 255};
constexpr Pixel kLineColour{160, 160, 160, 255};
constexpr Pixel kListColour{255, 255, 255, 255};
constexpr Pixel kHotColour{204, 102, 51, 255};  // blue, in B, G, R order
constexpr Pixel kTextColour{0, 0, 0, 255};
constexpr Pixel kHotTextColour{255, 255, 255, 255};
constexpr Pixel kDisabledColour{150, 150, 150, 255};

// Clips to the image first, so a box may start above or left of it or run past its far edges; a
// box wholly outside, or with zero or negative size, paints nothing.
void fill(Image& img, int x, int y, int w, int h, Pixel colour) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, img.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, img.height);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) img.at(i, j) = colour;
}

// A tick mark in an s x s box: a short stroke down, then a long one up.
void tick(Image& img, int x, int y, int s, Pixel colour) {
  const int t = std::max(1, s / 6);
  for (int i = 0; i <= s; ++i) {
    // Row for column i: over the first third the stroke falls 1.5 rows per column from mid-height,
    // then it rises at the same slope from near the bottom. For s = 12, columns 0 to 3 give rows 6
    // to 10, and columns 4 to 12 give 14 (clamped to 12) down to 2.
    const int j = i < s / 3 ? s / 2 + i * 3 / 2 : s - (i - s / 3) * 3 / 2 + s / 6;
    // Each column gets a t-wide, t+1-tall block centred on its row, which thickens the stroke with
    // the box size.
    fill(img, x + i, y + std::clamp(j, 0, s) - t / 2, t, t + 1, colour);
  }
}

bool is_alt(int code) {
  return code == dik::kLeftAlt || code == dik::kRightAlt;
}

}  // namespace

void MenuBar::set_items(const std::vector<MenuItem>& items) {
  tops_.clear();
  auto find_top = [this](const std::string& caption) {
    return std::find_if(tops_.begin(), tops_.end(),
                        [&](const Top& t) { return t.item.caption == caption; });
  };
  for (const MenuItem& item : items) {
    if (item.parent.empty()) {
      // A repeated top-level caption keeps only its first entry.
      if (find_top(item.caption) == tops_.end()) tops_.push_back({item, {}, 0, 0});
      continue;
    }
    auto parent = find_top(item.parent);
    if (parent == tops_.end()) {
      // A list named only as a parent gets its own bar item.
      tops_.push_back({MenuItem{"", item.parent, true, false}, {}, 0, 0});
      // The new entry is the last one; parent held end() and push_back may have reallocated, so it
      // is looked up again.
      parent = tops_.end() - 1;
    }
    // Children keep their input order. A later top-level item with this caption finds this entry
    // and is dropped as a duplicate.
    parent->children.push_back(item);
  }
  // With no items the menu shuts, so no index is left pointing into an empty list.
  if (tops_.empty()) return close();
  // Keeps the highlight inside a shorter list: with 3 bar items, a highlight on item 4 moves to 2;
  // -1 stays -1.
  hot_top_ = std::min(hot_top_, int(tops_.size()) - 1);
  // An open list is dropped when its bar item is gone or now has no children.
  if (list_ >= int(tops_.size()) || (list_ >= 0 && tops_[size_t(list_)].children.empty()))
    list_ = -1;
  if (list_ < 0 || hot_child_ >= int(tops_[size_t(list_)].children.size())) hot_child_ = -1;
}

void MenuBar::close() {
  open_ = false;
  from_pointer_ = false;
  hot_top_ = list_ = hot_child_ = -1;
}

int MenuBar::pad() {
  // At least 3 pixels; for a line height of 18 it is 6, making the bar 30 pixels tall.
  return std::max(3, text_.line_height() / 3);
}
int MenuBar::bar_height() {
  return text_.line_height() + 2 * pad();
}

void MenuBar::layout() {
  int x = pad();
  for (Top& t : tops_) {
    t.x = x;
    // One and a half pads on each side of the caption, matching where draw places the text.
    t.w = text_.width(t.item.caption) + 3 * pad();
    x += t.w;
  }
}

int MenuBar::list_width(const Top& top) {
  int w = top.w;
  // A list is never narrower than its bar item; 7 pads leave 5 before the caption for the tick
  // column and 2 after it.
  for (const MenuItem& c : top.children) w = std::max(w, text_.width(c.caption) + 7 * pad());
  return w;
}

int MenuBar::top_at(int x, int y) {
  // The bar's last row is the separator line, yet it still counts as the bar here.
  if (y < 0 || y >= bar_height()) return -1;
  layout();
  for (size_t i = 0; i < tops_.size(); ++i)
    if (x >= tops_[i].x && x < tops_[i].x + tops_[i].w) return int(i);
  return -1;
}

int MenuBar::child_at(int x, int y) {
  if (list_ < 0) return -1;
  layout();
  const Top& t = tops_[size_t(list_)];
  const int h = bar_height();
  if (x < t.x || x >= t.x + list_width(t) || y < h + 1) return -1;
  // Rows start below the one-pixel line under the bar and are each one bar height tall: with h =
  // 30, y 31 to 60 is row 0 and y 61 is row 1.
  const int row = (y - h - 1) / h;
  return row < int(t.children.size()) ? row : -1;
}

// With no child, a bar item that has a list toggles it instead of being chosen. A disabled item
// does nothing and the menu stays open.
void MenuBar::activate(int top, int child) {
  if (top < 0) return;
  Top& t = tops_[size_t(top)];
  if (child < 0 && !t.children.empty()) {
    list_ = list_ == top ? -1 : top;
    hot_child_ = -1;
    return;
  }
  const MenuItem& item = child < 0 ? t.item : t.children[size_t(child)];
  if (!item.enabled) return;
  chosen_.push_back(item.caption);
  close();
}

void MenuBar::move_top(int step) {
  const int n = int(tops_.size());
  // C++ % keeps the dividend's sign, so n is added before the second %: at 0 with step -1 and 4
  // items, (-1 % 4 + 4) % 4 = 3. With no highlight, either step starts at item 0.
  hot_top_ = ((hot_top_ < 0 ? 0 : hot_top_ + step) % n + n) % n;
  if (list_ >= 0) {
    // An open list follows the highlight and starts on its first row.
    list_ = tops_[size_t(hot_top_)].children.empty() ? -1 : hot_top_;
    hot_child_ = list_ >= 0 ? 0 : -1;
  }
}

void MenuBar::move_child(int step) {
  // Only called while a list is open, and every path that opens one checks it has children, so n
  // is never 0.
  const int n = int(tops_[size_t(list_)].children.size());
  hot_child_ = ((hot_child_ < 0 ? 0 : hot_child_ + step) % n + n) % n;
}

bool MenuBar::key_down(int code) {
  if (is_alt(code)) {
    alt_alone_ = true;
    // Alt alone is claimed only while the menu is open, so the game still sees it otherwise.
    return open_;
  }
  // Any other key between Alt's press and release keeps that release from toggling the menu.
  alt_alone_ = false;
  if (tops_.empty()) return false;
  if (code == dik::kF10) {
    if (open_) {
      close();
    } else {
      open_ = true;
      hot_top_ = 0;
    }
    return true;
  }
  if (!open_) return false;
  from_pointer_ = false;  // the keyboard has it now
  switch (code) {
    case dik::kEscape:
      // The first Escape closes only the list, leaving the bar highlighted; the next closes the
      // menu.
      if (list_ >= 0)
        list_ = hot_child_ = -1;
      else
        close();
      break;
    case dik::kLeft:
    case dik::kRight:
      move_top(code == dik::kLeft ? -1 : 1);
      break;
    case dik::kDown:
    case dik::kUp:
      if (list_ >= 0) {
        move_child(code == dik::kUp ? -1 : 1);
      } else if (hot_top_ >= 0 && !tops_[size_t(hot_top_)].children.empty()) {
        list_ = hot_top_;
        hot_child_ = 0;
      }
      break;
    case dik::kReturn:
    case dik::kNumpadEnter:
      if (list_ >= 0 && hot_child_ >= 0) {
        activate(list_, hot_child_);
      } else if (hot_top_ >= 0) {
        activate(hot_top_, -1);
        // When activate has just opened the list, its first row is highlighted; when it closed it
        // or chose an item, list_ is -1.
        if (list_ >= 0) hot_child_ = 0;
      }
      break;
    default:
      break;
  }
  // While open, the menu takes every key, including ones it ignores.
  return true;
}

bool MenuBar::key_up(int code) {
  // Alt released with no other key since its press toggles the menu.
  if (is_alt(code) && alt_alone_) {
    alt_alone_ = false;
    if (open_) {
      close();
    } else if (!tops_.empty()) {
      open_ = true;
      hot_top_ = 0;
    }
    return true;
  }
  return open_;
}

bool MenuBar::pointer_moved(int x, int y) {
  if (!open_) {
    // A closed menu opens from the pointer only on the top two rows.
    if (y > 1 || tops_.empty()) return false;
    open_ = true;
    from_pointer_ = true;
  }
  const int t = top_at(x, y);
  if (t >= 0) {
    hot_top_ = t;
    // Sliding along the bar with a list open moves the list to the item under the pointer, or
    // closes it if that item has none.
    if (list_ >= 0 && list_ != t) {
      list_ = tops_[size_t(t)].children.empty() ? -1 : t;
      hot_child_ = -1;
    }
    return true;
  }
  hot_child_ = child_at(x, y);
  // Off the bar with no list open, nothing stays highlighted.
  if (hot_child_ < 0 && list_ < 0) hot_top_ = -1;
  // A menu opened by the top edge closes once the pointer is 1.5 bar heights down, e.g. y 45 for a
  // 30-pixel bar.
  if (from_pointer_ && list_ < 0 && y >= bar_height() * 3 / 2) close();
  return open_;
}

bool MenuBar::button_down(int x, int y) {
  if (!open_) return false;
  from_pointer_ = false;
  const int t = top_at(x, y);
  const int c = child_at(x, y);
  if (t >= 0) {
    hot_top_ = t;
    activate(t, -1);
  } else if (c >= 0) {
    activate(list_, c);
  } else {
    close();  // a click beside the menu only closes it
  }
  return true;
}

bool MenuBar::button_up(int, int) {
  return open_;
}

std::vector<std::string> MenuBar::take_chosen() {
  std::vector<std::string> out;
  // Swapping leaves chosen_ empty, so each caption is returned once.
  out.swap(chosen_);
  return out;
}

int MenuBar::overlay_height() {
  if (!open_) return 0;
  const int h = bar_height();
  // The bar, plus the one-pixel border above and below the list and one bar height per row: h = 30
  // with 3 children gives 30 + 2 + 90 = 122.
  return list_ < 0 ? h : h + 2 + h * int(tops_[size_t(list_)].children.size());
}

void MenuBar::draw(Image& overlay) {
  if (!open_) return;
  layout();
  const int h = bar_height();
  const int p = pad();
  // The bar fills all rows but its last, which holds the separator line.
  fill(overlay, 0, 0, overlay.width, h - 1, kBarColour);
  fill(overlay, 0, h - 1, overlay.width, 1, kLineColour);
  for (size_t i = 0; i < tops_.size(); ++i) {
    const Top& t = tops_[i];
    // A bar item whose list is open stays highlighted even after the pointer leaves it.
    const bool hot = int(i) == hot_top_ || int(i) == list_;
    if (hot) fill(overlay, t.x, 0, t.w, h - 1, kHotColour);
    const Pixel ink = !t.item.enabled ? kDisabledColour : hot ? kHotTextColour : kTextColour;
    text_.draw(overlay, t.x + p * 3 / 2, p, t.item.caption, ink);
  }
  if (list_ < 0) return;
  const Top& t = tops_[size_t(list_)];
  const int w = list_width(t);
  // The border colour fills the whole list box; the inner fill one pixel in leaves it as a frame.
  fill(overlay, t.x, h, w, overlay.height - h, kLineColour);
  fill(overlay, t.x + 1, h + 1, w - 2, overlay.height - h - 2, kListColour);
  for (size_t i = 0; i < t.children.size(); ++i) {
    const MenuItem& c = t.children[i];
    const int top = h + 1 + int(i) * h;
    const bool hot = int(i) == hot_child_;
    if (hot) fill(overlay, t.x + 1, top, w - 2, h, kHotColour);
    const Pixel ink = !c.enabled ? kDisabledColour : hot ? kHotTextColour : kTextColour;
    if (c.checked)
      tick(overlay, t.x + p, top + p + text_.line_height() / 4, text_.line_height() / 2, ink);
    text_.draw(overlay, t.x + 5 * p, top + p, c.caption, ink);
  }
}

}  // namespace zefr
