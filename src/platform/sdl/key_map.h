// The keyboard as the engine sees it: SDL's scan codes (physical key positions) turned into
// the 256 DirectInput scan codes. Left and right Shift, Control and Alt, and the main and
// keypad Enter keys stay distinct.
#pragma once

namespace zefr {

// The DirectInput code of an SDL scan code; 0 for keys the engine has no code for.
int directinput_code(int sdl_scancode);

}  // namespace zefr
