// Input as the kit reports it: the 256 key states by DirectInput scan code, the mouse in
// game-screen pixels, wheel notches, dropped files, window-menu choices and typed text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zefr {

enum MouseButton : int { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };

// A key or mouse button going down or up, in the order the player did it.
struct InputEdge {
  bool button = false;  // a mouse button (`code` is its MouseButton bit), else a key
  int code = 0;         // DirectInput scan code or MouseButton bit
  bool down = false;
  int x = 0, y = 0;  // the pointer when a button changed
};

struct InputState {
  std::array<uint8_t, 256> keys{};  // non-zero while held
  int mouse_x = 0, mouse_y = 0;     // window client pixels, before the display origin
  int buttons = 0;                  // MouseButton bits
  // Every change of keys and buttons since the last pump, oldest first: a press and release
  // between two pumps leaves the state as it was, but not these.
  std::vector<InputEdge> edges;
  int wheel = 0;  // notches since the last take_wheel(); positive away from the player
  bool focused = true;
  std::vector<std::string> dropped;      // paths, UTF-8, oldest first
  std::vector<std::string> menu_chosen;  // menu captions chosen (UTF-8), oldest first
  std::string typed;                     // UTF-8 typed into the active text entry
  // The window's close button (or the desktop's close request) was used and the core has not
  // yet taken it: the game asks its end-game question instead of ending at once.
  bool close_requested = false;
};

// Key `code` or button `bit` of `input` held or let go; a change is added to its edges (a
// button's at the pointer's position). Codes outside 0..255 are ignored.
void set_key(InputState& input, int code, bool down);
void set_button(InputState& input, int bit, bool down);
// Lets go of every key and button held, as when the window loses the focus.
void release_all(InputState& input);

// DirectInput scan codes the engine uses by name.
namespace key {
constexpr int kEscape = 0x01, kReturn = 0x1C, kLeftControl = 0x1D, kLeftShift = 0x2A,
              kRightShift = 0x36, kSpace = 0x39, kF1 = 0x3B, kF10 = 0x44, kNumpadEnter = 0x9C,
              kRightControl = 0x9D, kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0,
              kPageUp = 0xC9, kPageDown = 0xD1, kDelete = 0xD3, kBack = 0x0E, kTab = 0x0F,
              kS = 0x1F, kL = 0x26, kA = 0x1E, kQ = 0x10, kH = 0x23;
}  // namespace key

}  // namespace zefr
