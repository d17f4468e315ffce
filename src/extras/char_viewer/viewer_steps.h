// The viewer's rules without the screen: the sprite name of an axis, stepping a choice with
// the retries that pass over what cannot be shown, what the pointer is over, where the axis
// characters stand as the controls fade, and the scroll position a drag or the wheel gives.
#pragma once

#include <functional>
#include <string>

#include "state/char_viewer_state.h"

namespace zefr::viewer {

// Hover codes of the viewer's controls.
enum ViewerCode : int32_t {
  kCodeRowLeft = 120,   // 120 + 2k: row k's left arrow
  kCodeRowRight = 121,  // 121 + 2k: its right arrow
  kCodeAxis = 128,      // 128 + k: axis button k
  kCodeTextWindow = 131,
  kCodeScrollTop = 132,
  kCodeScrollBottom = 135,
  kCodeScrollDrag = 136,
};

enum ViewerRow : int32_t { kRowCharacter = 0, kRowBody = 1, kRowFace = 2, kRowBackground = 3 };

inline constexpr int kScrollZone = 100;  // the top and bottom bands of scroll mode
inline constexpr int kDragPressed = 5, kDragMoving = 6;

// The character, body and face index `i` shows, fixed rows taking their fixed choice.
ViewerChoice effective_choice(const CharViewer& v, int i);
const ViewerCharacter* character_of(const CharViewer& v, int i);
// Prefix, body code and face code of index `i`, upper-cased.
std::string sprite_name(const CharViewer& v, int i);
// A character drawn as nobody: "none" or locked.
bool nobody(const ViewerCharacter& c);

// Whether the current axis's sprites can be shown now (the caller composes and says).
using Compose = std::function<bool()>;

// A click on a row's arrow (`row` 0..2, `step` -1 or +1): the current axis's choice moves
// with wrap-around, composing after each move; a character that cannot be shown falls back
// to body and face 0, a body or face that cannot be shown is passed over in the direction of
// travel, and after a whole round body and face go back to 0.
void step_row(CharViewer& v, int row, int step, const Compose& compose);
// The background row: its index with wrap-around.
void step_background(CharViewer& v, int step);

// The control under (x, y) on a screen `screen_h` high: 120..136, or 0.
int hit_test(const CharViewer& v, int x, int y, int screen_h);

// Where an axis character stands: its line-up x moved towards a quarter of the screen width
// `w` while the controls show (fade 0), at its place when they are gone (fade 100).
int axis_x(int x, int fade, int w);
// The scroll offset a drag at pointer y gives on a screen `h` high for a picture
// `picture_h` high: the bottom edge shows its top, the top edge its bottom.
int drag_scroll(int y, int h, int picture_h);
// The wheel: towards the player (wheel < 0) scrolls down the picture by 100, away up.
int wheel_scroll(int scroll, int wheel, int h, int picture_h);

}  // namespace zefr::viewer
