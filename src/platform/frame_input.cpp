/*
 * Takes queued input edges into the state the game reads, one frame per advance call, and falls
 * back to the backend's own state once the queue is drained.
 */
#include "platform/frame_input.h"

#include <bitset>

namespace zefr {

void FrameInput::advance(const InputState& pumped) {
  queue_.insert(queue_.end(), pumped.edges.begin(), pumped.edges.end());
  std::bitset<256> keys_changed;
  int buttons_changed = 0;
  bool pointer_from_button = false;
  while (!queue_.empty()) {
    const InputEdge& edge = queue_.front();
    if (edge.button) {
      // e.g. a button down and up queued together: the down is taken now, the up stops the loop
      // and waits for the next frame.
      if ((buttons_changed & edge.code) != 0) break;
      buttons_changed |= edge.code;
      buttons_ = edge.down ? buttons_ | edge.code : buttons_ & ~edge.code;
      x_ = edge.x, y_ = edge.y;
      pointer_from_button = true;
    } else {
      const size_t code = size_t(edge.code) % keys_.size();
      if (keys_changed[code]) break;
      keys_changed.set(code);
      keys_[code] = edge.down ? 0x80 : 0;
    }
    queue_.pop_front();
  }
  // Only a drained queue adopts the backend's state; while edges wait, keys and buttons keep what
  // the edges taken so far made.
  if (queue_.empty()) {
    keys_ = pumped.keys;
    buttons_ = pumped.buttons;
  }
  if (!pointer_from_button && queue_.empty()) x_ = pumped.mouse_x, y_ = pumped.mouse_y;
}

}  // namespace zefr
