/*
 * Checks directinput_code, which turns an SDL scancode into an integer key code. Named keys must
 * equal the engine's key:: constants or fixed literals, and left, right and keypad twins must
 * differ. A sweep over every scancode requires each code to lie in 0..255 and no nonzero code to
 * repeat. Zero is the "no key" answer, returned for unknown and out-of-range scancodes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <set>

#include "platform/input.h"
#include "platform/sdl/key_map.h"

namespace zefr {
namespace {

TEST(SdlKeyMap, KeysTheEngineNamesHaveTheirCodes) {
  struct Case {
    SDL_Scancode sdl;
    int code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, key::kEscape},
      {SDL_SCANCODE_RETURN, key::kReturn},
      {SDL_SCANCODE_KP_ENTER, key::kNumpadEnter},
      {SDL_SCANCODE_LSHIFT, key::kLeftShift},
      {SDL_SCANCODE_RSHIFT, key::kRightShift},
      {SDL_SCANCODE_LCTRL, key::kLeftControl},
      {SDL_SCANCODE_RCTRL, key::kRightControl},
      {SDL_SCANCODE_SPACE, key::kSpace},
      {SDL_SCANCODE_F1, key::kF1},
      {SDL_SCANCODE_F10, key::kF10},
      {SDL_SCANCODE_UP, key::kUp},
      {SDL_SCANCODE_DOWN, key::kDown},
      {SDL_SCANCODE_LEFT, key::kLeft},
      {SDL_SCANCODE_RIGHT, key::kRight},
      {SDL_SCANCODE_PAGEUP, key::kPageUp},
      {SDL_SCANCODE_PAGEDOWN, key::kPageDown},
      {SDL_SCANCODE_DELETE, key::kDelete},
      {SDL_SCANCODE_BACKSPACE, key::kBack},
      {SDL_SCANCODE_TAB, key::kTab},
      {SDL_SCANCODE_A, key::kA},
      {SDL_SCANCODE_S, key::kS},
      {SDL_SCANCODE_L, key::kL},
      {SDL_SCANCODE_Q, key::kQ},
      {SDL_SCANCODE_H, key::kH},
      {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_KP_0, 0x52},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
      {SDL_SCANCODE_F12, 0x58},
  };
  // Streaming the scancode as an int makes a failing row name the scancode it came from.
  for (const Case& c : cases) EXPECT_EQ(directinput_code(c.sdl), c.code) << int(c.sdl);
}

TEST(SdlKeyMap, LeftRightAndKeypadKeysStayDistinct) {
  const std::pair<SDL_Scancode, SDL_Scancode> pairs[] = {
      {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
      {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},     {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
      {SDL_SCANCODE_1, SDL_SCANCODE_KP_1},        {SDL_SCANCODE_MINUS, SDL_SCANCODE_KP_MINUS},
  };
  // Each pair is one physical key name split by side or keypad; equal codes would make the two
  // indistinguishable to the game.
  for (auto [a, b] : pairs) EXPECT_NE(directinput_code(a), directinput_code(b)) << a << " " << b;
}

TEST(SdlKeyMap, NoTwoKeysShareACodeAndUnknownKeysGiveNone) {
  std::set<int> seen;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const int code = directinput_code(sc);
    ASSERT_GE(code, 0);
    ASSERT_LT(code, 256);
    // Zero is left out of the duplicate check because every unmapped scancode returns it; a failed
    // insert means two scancodes share one code.
    if (code != 0) EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice";
  }
  // Keeps a map that returns 0 for everything from passing the loop above trivially.
  EXPECT_GT(seen.size(), 100u);
  // -1 and SDL_NUM_SCANCODES probe the values just outside both ends of the valid range.
  EXPECT_EQ(directinput_code(-1), 0);
  EXPECT_EQ(directinput_code(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(directinput_code(SDL_SCANCODE_UNKNOWN), 0);
}

}  // namespace
}  // namespace zefr
