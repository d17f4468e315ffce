// The message window's three layouts: the standard window, full-screen text and a custom
// window picture. Selecting one writes the window place and the text metrics to S182..S195
// and S803, where the message display and saved games read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/image.h"
#include "state/engine.h"

namespace zefr {

enum WindowLayout : int32_t { kLayoutStandard = 0, kLayoutFullScreen = 1, kLayoutCustom = 2 };

// TW_MODE n: nothing when n is already current (S803).
void select_window_layout(Engine& engine, int n);

// CHG_TW: the window picture `name` and x, y, text x, text y, text w, text h, plate x, plate y,
// mark x, mark y; then layout 2. When layout 2 is current the values change but the picture
// stays.
void change_window(Engine& engine, const std::string& name, const std::array<int32_t, 10>& values);

// Reloads "sys_tw" with the window colour (the configuration calls this when the colour
// changes); the custom window picture of layout 2 is left as it is.
void reload_window_frame(Engine& engine);

// Every pixel's red, green and blue replaced; alpha kept.
Image recoloured(Image image, uint8_t r, uint8_t g, uint8_t b);

}  // namespace zefr
