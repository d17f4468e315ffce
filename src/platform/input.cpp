/*
 * Keeps an InputState's held keys and buttons and its ordered edge list in step: each setter
 * returns early unless the state really changes, so the edges record only true transitions.
 */
#include "platform/input.h"

namespace zefr {

void set_key(InputState& input, int code, bool down) {
  if (code < 0 || code >= int(input.keys.size())) return;
  uint8_t& held = input.keys[size_t(code)];
  if ((held != 0) == down) return;
  held = down ? 0x80 : 0;
  input.edges.push_back({false, code, down, 0, 0});
}

void set_button(InputState& input, int bit, bool down) {
  // A zero bit names no button, so it changes nothing and adds no edge.
  if (bit == 0 || ((input.buttons & bit) != 0) == down) return;
  input.buttons = down ? input.buttons | bit : input.buttons & ~bit;
  input.edges.push_back({true, bit, down, input.mouse_x, input.mouse_y});
}

void release_all(InputState& input) {
  for (int code = 0; code < int(input.keys.size()); ++code) set_key(input, code, false);
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle}) set_button(input, bit, false);
}

}  // namespace zefr
