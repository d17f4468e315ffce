/*
 * Maps controller buttons to keyboard codes through a fixed table and turns SDL controller events
 * into key changes on an InputState. handle opens a pad when it is plugged in and keys it by
 * joystick instance id, records for each pad which codes it holds down, and on removal lets those
 * codes go before closing the pad. close_all, which the destructor also runs, closes every open
 * pad and forgets the held keys without releasing them in the input.
 */
#include "platform/sdl/gamepad.h"

namespace zefr {
namespace {

// This is the code the Back button stands for in the table below.
constexpr int kKeyR = 0x13;

// B and Start share a key, but each SDL button appears only once, so gamepad_key finds at most one
// row for it.
constexpr GamepadButton kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, key::kReturn, "go on; pick"},
    {SDL_CONTROLLER_BUTTON_B, key::kEscape, "the system menu; close a screen or panel"},
    {SDL_CONTROLLER_BUTTON_START, key::kEscape, "the system menu"},
    {SDL_CONTROLLER_BUTTON_X, key::kSpace, "hide the message window"},
    {SDL_CONTROLLER_BUTTON_Y, key::kA, "auto mode on or off"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, key::kBack, "the backlog"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, key::kLeftControl, "skip while held"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, key::kUp, "the backlog; scroll back"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, key::kDown, "go on; scroll forward"},
    {SDL_CONTROLLER_BUTTON_BACK, kKeyR, "replay the last voice"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, key::kS, "quick save"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, key::kL, "quick load"},
};

}  // namespace

std::span<const GamepadButton> gamepad_buttons() {
  return kButtons;
}

// A linear search over the table; a button with no row gives 0.
int gamepad_key(int sdl_button) {
  for (const GamepadButton& b : kButtons)
    if (b.sdl_button == sdl_button) return b.key;
  return 0;
}

bool Gamepads::handle(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; events after this name the pad by its instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (pad) open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // For removal events, `which` is the instance id, the same key that open_ and held_ use.
      const SDL_JoystickID id = e.cdevice.which;
      // Indexing held_ makes an empty set for a pad that held nothing, and the erase on the next
      // line removes it.
      for (int code : held_[id]) set_key(input, code, false);
      held_.erase(id);
      if (auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int code = gamepad_key(e.cbutton.button);
      // An unmapped button is still reported as handled, so it is not passed on to other handlers.
      if (code == 0) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      set_key(input, code, down);
      // The set of held codes lets a removal release exactly the keys this pad pressed.
      if (down)
        held_[e.cbutton.which].insert(code);
      else
        held_[e.cbutton.which].erase(code);
      return true;
    }
    default:
      return false;
  }
}

void Gamepads::close_all() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  held_.clear();
}

}  // namespace zefr
