// Game controllers through SDL's controller mapping: each button stands for the key of the
// same action (A goes on as Enter does, B opens the menu as Escape does, ...), so every screen
// that reads keys reads the pad too. Controllers are opened when plugged in, closed when
// pulled out, and the keys a pulled-out pad held are let go.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <span>

#include "platform/input.h"

namespace zefr {

struct GamepadButton {
  int sdl_button;      // SDL_GameControllerButton
  int key;             // the DirectInput code it stands for
  const char* action;  // what it does, for the README's table
};

// The buttons the engine answers to, one row each.
std::span<const GamepadButton> gamepad_buttons();

// The key a controller button stands for; 0 for a button with no action.
int gamepad_key(int sdl_button);

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads() { close_all(); }

  // Handles controller events (plugged in, pulled out, buttons); false for any other event.
  bool handle(const SDL_Event& e, InputState& input);
  void close_all();
  size_t open_count() const { return open_.size(); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, std::set<int>> held_;  // keys each pad holds down
};

}  // namespace zefr
