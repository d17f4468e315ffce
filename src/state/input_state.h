// The player's input as the frame step last read it: mouse, buttons of this and the previous
// frame, wheel, the two alternating key-state buffers and the modifier keys.
#pragma once

#include <array>
#include <cstdint>

namespace zefr {

struct InputRecord {
  int32_t mouse_x = 0, mouse_y = 0;            // game-screen pixels (window minus display origin)
  int32_t last_mouse_x = 0, last_mouse_y = 0;  // as handed to the last mouse-move routing
  int32_t buttons = 0;                         // MouseButton bits of this frame
  int32_t previous_buttons = 0;
  int32_t wheel = 0;  // notches, positive away from the player
  // The frame alternates between the buffers so the previous frame's states stay available.
  std::array<std::array<uint8_t, 256>, 2> key_states{};
  int32_t key_buffer = 0;  // index of this frame's buffer
  int32_t shift_held = 0;
  int32_t control_held = 0;
  int32_t window_active = 0;
  int32_t display_origin_x = 0, display_origin_y = 0;  // where the game screen lies
};

}  // namespace zefr
