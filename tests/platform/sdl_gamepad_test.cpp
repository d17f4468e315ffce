// Game controllers: the button table, and a pad plugged in, pressed and pulled out through
// SDL's virtual joystick while the window backend runs on SDL's dummy drivers.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/input.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_backend.h"

namespace zefr {
namespace {

TEST(GamepadButtons, StandForTheKeysOfTheirActions) {
  const struct {
    int button;
    int key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, key::kReturn},
      {SDL_CONTROLLER_BUTTON_B, key::kEscape},
      {SDL_CONTROLLER_BUTTON_START, key::kEscape},
      {SDL_CONTROLLER_BUTTON_X, key::kSpace},
      {SDL_CONTROLLER_BUTTON_Y, key::kA},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, key::kBack},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, key::kLeftControl},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, key::kUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, key::kDown},
      {SDL_CONTROLLER_BUTTON_BACK, 0x13},  // R: the voice again
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, key::kS},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, key::kL},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},  // the system's own button
      {SDL_CONTROLLER_BUTTON_INVALID, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gamepad_key(c.button), c.key) << c.button;
  EXPECT_EQ(gamepad_buttons().size(), 12u);
}

class SdlGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has the focus that pad events otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string error;
    backend_ = make_sdl_backend({}, error);
    ASSERT_NE(backend_, nullptr) << error;
    WindowConfig config;
    config.width = 320;
    config.height = 240;
    config.title_utf8 = "pad";
    ASSERT_TRUE(backend_->open(config));
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << SDL_GetError();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    if (backend_) backend_->close();
  }

  // A pad with the standard buttons, as SDL's virtual joystick makes one.
  void plug_in() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "zefr test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  void press(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
  }
  void pump() { backend_->pump(input_); }

  std::unique_ptr<Backend> backend_;
  InputState input_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlGamepadTest, APluggedInPadPressesKeysAndLetsThemGoWhenPulledOut) {
  plug_in();
  pump();  // the pad arrives and is opened
  press(SDL_CONTROLLER_BUTTON_A, true);
  press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  input_.edges.clear();
  pump();
  ASSERT_EQ(input_.edges.size(), 2u);  // each press queued as a key's edge
  EXPECT_EQ(input_.edges[0].code, key::kReturn);
  EXPECT_TRUE(input_.edges[0].down);
  EXPECT_NE(input_.keys[key::kReturn], 0);
  EXPECT_NE(input_.keys[key::kLeftControl], 0);
  press(SDL_CONTROLLER_BUTTON_A, false);
  pump();
  EXPECT_EQ(input_.keys[key::kReturn], 0);
  EXPECT_NE(input_.keys[key::kLeftControl], 0);  // still held

  // Pulled out while the shoulder is held: skipping must not stick.
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
  device_ = -1;
  pump();
  EXPECT_EQ(input_.keys[key::kLeftControl], 0);

  // Plugged in again, it works again.
  plug_in();
  pump();
  press(SDL_CONTROLLER_BUTTON_X, true);
  pump();
  EXPECT_NE(input_.keys[key::kSpace], 0);
}

}  // namespace
}  // namespace zefr
