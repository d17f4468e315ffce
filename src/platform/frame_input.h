// Keys, buttons and the pointer as the game sees them, one frame at a time. The game finds a
// press by comparing a frame with the one before, so a key pressed and released between two
// frames would never be seen: every press and release is queued instead, and each frame takes
// them in order until one would change a key or button that already changed in that frame.
// A quick tap is then seen down in one frame and up in the next.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/input.h"

namespace zefr {

class FrameInput {
 public:
  // The next frame: the edges `pumped` brought join the queue, and as many as the rule allows
  // are taken. Once the queue is empty, what the game sees is the backend's state itself.
  void advance(const InputState& pumped);

  const std::array<uint8_t, 256>& keys() const { return keys_; }
  int buttons() const { return buttons_; }
  // The pointer where the last button taken changed, until the queue is empty; then where it
  // is now.
  int mouse_x() const { return x_; }
  int mouse_y() const { return y_; }
  void move_pointer(int x, int y) { x_ = x, y_ = y; }
  size_t queued() const { return queue_.size(); }

 private:
  std::deque<InputEdge> queue_;
  std::array<uint8_t, 256> keys_{};
  int buttons_ = 0;
  int x_ = 0, y_ = 0;
};

}  // namespace zefr
