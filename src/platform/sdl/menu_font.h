// Menu captions drawn with FreeType from a font that covers Chinese and Japanese (found
// through fontconfig: WenQuanYi Micro Hei first, then any CJK sans-serif face).
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/menu_bar.h"

namespace zefr {

// A font `pixel_size` pixels tall from `file` (or, when empty, fontconfig's choice). Without
// any usable font the captions are drawn as outlined boxes, one per character, so that the
// menu still works.
std::unique_ptr<MenuText> make_menu_text(const std::string& file, int pixel_size);

}  // namespace zefr
