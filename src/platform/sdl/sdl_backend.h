// The window backend over SDL2: a real window (X11 or Wayland, SDL picks), the back buffer
// presented through a streaming texture, keyboard, mouse, wheel, dropped files, text entry,
// the window menu drawn over the frame, and the audio device fed by the mixer.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/image.h"

namespace zefr {

struct SdlOptions {
  WindowMode start_mode = WindowMode::Windowed;  // full screen keeps the desktop resolution
  bool vsync = true;
  bool smooth_scaling = true;    // false: nearest-neighbour, sharp pixels
  bool whole_multiples = false;  // scale only by whole numbers, letterboxed
  bool audio = true;             // false: no audio device, the game runs silently
  std::string menu_font;         // font file for the window menu; empty: found by fontconfig
  Image icon;                    // window icon; empty: the built-in one
};

// nullptr with `error` when SDL's video cannot start.
std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error);

}  // namespace zefr
